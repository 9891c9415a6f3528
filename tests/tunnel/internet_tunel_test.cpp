// Whole games across the test internet (tests/internet) through the real connector, its
// tunnels and the real server: two homes whose routers keep their ports meet straight through
// both routers; two homes whose routers change the port for every destination meet through
// the relay. Each connector is the real one played by a script (conector_guion), its game
// client a robot that plays the whole game; the computer fills the other seats.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "settings/zfr4data.h"
#include "tests/internet/internet.h"
#include "tunnel/ajustes_red.h"
#include "tunnel/tunel.h"

namespace {

namespace fs = std::filesystem;
using namespace zanfaro::tunel;

// What one scripted connector wrote.
struct Visto {
    std::vector<std::string> chat;
    std::string robot;  // "1 final suma" when the game ended well
    long long vamos = 0, sentado = 0;
    std::string rtt;
    std::string todo;
    bool Chat(const std::string& t) const {
        for (const std::string& l : chat)
            if (l.find(t) != std::string::npos) return true;
        return false;
    }
};

Visto Lee(const fs::path& fichero) {
    Visto v;
    std::ifstream f(fichero);
    std::string l;
    while (std::getline(f, l)) {
        v.todo += l + "\n";
        auto tras = [&](const char* p) { return l.substr(std::strlen(p)); };
        if (l.rfind("CHAT ", 0) == 0) v.chat.push_back(tras("CHAT "));
        if (l.rfind("ROBOT ", 0) == 0) v.robot = tras("ROBOT ");
        if (l.rfind("VAMOS ", 0) == 0) v.vamos = std::stoll(tras("VAMOS "));
        if (l.rfind("SENTADO ", 0) == 0) v.sentado = std::stoll(tras("SENTADO "));
        if (l.rfind("RTT ", 0) == 0) v.rtt = tras("RTT ");
    }
    return v;
}

// Waits for a process of the test; false when it had to be killed.
bool Espera(pid_t pid, std::chrono::seconds plazo) {
    const auto hasta = std::chrono::steady_clock::now() + plazo;
    while (std::chrono::steady_clock::now() < hasta) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

class InternetGame : public ::testing::Test {
  protected:
    void SetUp() override {
        carpeta = fs::temp_directory_path() /
                  ("zfr4-tunel-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta);
        red = std::make_unique<internet::Internet>(carpeta.string());
        ASSERT_TRUE(red->ok()) << red->error();
    }
    void TearDown() override {
        red.reset();
        if (!HasFailure()) fs::remove_all(carpeta);
    }

    // A home's data folder: its player, the test internet's IRC server, STUN and relay.
    fs::path Casa(const std::string& nombre, bool conRele = true) {
        const fs::path datos = carpeta / ("datos-" + nombre);
        fs::create_directories(datos);
        DatosZfr4 d = DatosOriginales();
        d.nombre = nombre;
        d.formato = "123";
        d.servidorIRC = internet::kIrc;
        d.puertoIRC = internet::kPuertoIrc;
        d.tipoConexion = 'E';
        EXPECT_TRUE(EscribirDatos(datos, d));
        AjustesRed red;
        red.stun = Servidor{internet::kTurn, internet::kPuertoTurn};
        if (conRele) red.turn = Servidor{internet::kTurn, internet::kPuertoTurn};
        red.usuario = internet::kTurnUsuario;
        red.clave = internet::kTurnClave;
        EXPECT_TRUE(EscribirAjustesRed(datos, red));
        return datos;
    }

    pid_t Conector(const std::string& host, const std::string& papel, const fs::path& datos,
                   std::vector<std::string> invitados = {}) {
        support::ProgramStart a;
        a.program = (fs::path(ZANFARO_TEST_BIN_DIR) / "conector_guion").string();
        a.args = {papel, ZANFARO_GAME_DIR, datos.string()};
        a.args.insert(a.args.end(), invitados.begin(), invitados.end());
        a.environment = {{"QT_QPA_PLATFORM", "offscreen"}, {"ZANFARO_DATOS", datos.string()}};
        if (const char* capturas = std::getenv("ZANFARO_CAPTURAS"))
            a.environment.push_back({"ZANFARO_CAPTURAS", capturas});
        a.output = a.errors = (datos / "guion.txt").string();
        a.noInput = true;
        return red->Arrancar(host, a);
    }

    // ANA hosts in casaAnfitrion, LUIS is invited in casaInvitado; both play to the end.
    void Partida(const char* casaAnfitrion, const char* casaInvitado, const char* ruta) {
        const fs::path ana = Casa("ANA"), luis = Casa("LUIS");
        const pid_t invitado = Conector(casaInvitado, "invitado", luis);
        const pid_t anfitrion = Conector(casaAnfitrion, "anfitrion", ana, {"LUIS"});
        EXPECT_TRUE(Espera(anfitrion, std::chrono::seconds(170)));
        EXPECT_TRUE(Espera(invitado, std::chrono::seconds(20)));
        const Visto a = Lee(ana / "guion.txt"), l = Lee(luis / "guion.txt");
        SCOPED_TRACE("ANA:\n" + a.todo + "\nLUIS:\n" + l.todo);
        EXPECT_TRUE(a.Chat(std::string("LUIS: ") + ruta + ".")) << "the host names the way";
        EXPECT_TRUE(l.Chat(std::string(ruta) + "."));
        ASSERT_EQ(a.robot.substr(0, 2), "1 ");
        ASSERT_EQ(l.robot.substr(0, 2), "1 ");
        // Every client got the final frame, with the scores its own deals add up to.
        std::istringstream sa(a.robot), sl(l.robot);
        std::string ta, fa, suma, tl, fl, sumal;
        sa >> ta >> fa >> suma;
        sl >> tl >> fl >> sumal;
        EXPECT_EQ(fa, suma);
        EXPECT_EQ(fl, sumal);
        EXPECT_EQ(fa, fl);
        // Figures for the notes, not checked: from "Vamos allá" to each client's first frame,
        // and each client's request-to-frame time (median, p99).
        std::printf(
            "[figura] %s: primer frame %.0f ms (anfitrión) %.0f ms (invitado); "
            "ida y vuelta anfitrión %s, invitado %s\n",
            ruta, (a.sentado - a.vamos) / 1e6, (l.sentado - a.vamos) / 1e6, a.rtt.c_str(),
            l.rtt.c_str());
    }

    fs::path carpeta;
    std::unique_ptr<internet::Internet> red;
};

TEST_F(InternetGame, BehindTwoPortKeepingRoutersTheGameGoesStraightThroughBoth) {
    Partida("hB", "hB2", TextoRuta(Ruta::Routers));
}

TEST_F(InternetGame, BehindTwoPortChangingRoutersTheGameGoesThroughTheRelay) {
    Partida("hC", "hC2", TextoRuta(Ruta::Rele));
}

// Two friends at once, one behind each kind of router: the host runs a tunnel for each, one
// straight through the routers and one through the relay, and all three play one game.
TEST_F(InternetGame, TwoGuestsComeInThroughTunnelsOfTheirOwnAtOnce) {
    const fs::path ana = Casa("ANA"), luis = Casa("LUIS"), eva = Casa("EVA");
    const pid_t pl = Conector("hB2", "invitado", luis), pe = Conector("hC2", "invitado", eva);
    const pid_t anfitrion = Conector("hB", "anfitrion", ana, {"EVA", "LUIS"});
    EXPECT_TRUE(Espera(anfitrion, std::chrono::seconds(170)));
    EXPECT_TRUE(Espera(pl, std::chrono::seconds(20)));
    EXPECT_TRUE(Espera(pe, std::chrono::seconds(20)));
    const Visto a = Lee(ana / "guion.txt"), l = Lee(luis / "guion.txt"), e = Lee(eva / "guion.txt");
    SCOPED_TRACE("ANA:\n" + a.todo + "\nLUIS:\n" + l.todo + "\nEVA:\n" + e.todo);
    EXPECT_TRUE(a.Chat(std::string("LUIS: ") + TextoRuta(Ruta::Routers)));
    EXPECT_TRUE(a.Chat(std::string("EVA: ") + TextoRuta(Ruta::Rele)));
    std::string finales;
    for (const Visto* v : {&a, &l, &e}) {
        std::istringstream r(v->robot);
        std::string terminada, final, suma;
        r >> terminada >> final >> suma;
        EXPECT_EQ(terminada, "1");
        EXPECT_EQ(final, suma);
        if (finales.empty()) finales = final;
        EXPECT_EQ(final, finales);
    }
}

// Without a relay nothing joins two such homes: both players are told why, in words, and the
// host's game goes on with the computer in the guest's seat.
TEST_F(InternetGame, WithoutARelayTheGuestWhoCannotConnectIsNamedAndTheGameGoesOn) {
    const fs::path ana = Casa("ANA", false), luis = Casa("LUIS", false);
    const pid_t invitado = Conector("hC2", "invitado", luis);
    const pid_t anfitrion = Conector("hC", "anfitrion", ana, {"LUIS"});
    EXPECT_TRUE(Espera(anfitrion, std::chrono::seconds(170)));
    EXPECT_TRUE(Espera(invitado, std::chrono::seconds(20)));
    const Visto a = Lee(ana / "guion.txt"), l = Lee(luis / "guion.txt");
    SCOPED_TRACE("ANA:\n" + a.todo + "\nLUIS:\n" + l.todo);
    EXPECT_TRUE(a.Chat("LUIS no pudo conectar: no hay camino entre los dos equipos"));
    EXPECT_TRUE(a.Chat("relé (TURN)"));
    EXPECT_NE(a.todo.find("CAJA Zanfaro 4|LUIS no pudo conectar"), std::string::npos);
    EXPECT_TRUE(l.Chat("No se pudo conectar con la partida de ANA: "));
    EXPECT_EQ(l.robot, "");
    // The host plays the whole game against the computer.
    ASSERT_EQ(a.robot.substr(0, 2), "1 ");
}

}  // namespace
