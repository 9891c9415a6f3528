// The offline game's private table and its saved game, with robot clients over loopback.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <mutex>

#include "partida/fichero_partida.h"
#include "server/guardian_partida.h"
#include "server/privada.h"
#include "tests/robot/en_marcha.h"
#include "tests/robot/robot.h"
#include "tests/server/servidor_prueba.h"
#include "tests/support/files.h"
#include "tests/support/start_program.h"
#include "tests/support/temp_folder.h"

namespace zanfaro::pruebas {
namespace {

using robot::OpcionesRobot;
using robot::ResultadoRobot;

constexpr const char* kFormato = "21T3";

// The private table of an offline game that keeps its game in `carpeta`.
struct MesaSinConexion {
    std::unique_ptr<server::GuardianPartida> guardian;
    std::unique_ptr<ServidorEnHilo> srv;

    MesaSinConexion(const std::filesystem::path& carpeta,
                    std::optional<PartidaGuardada> reanudar = std::nullopt,
                    bool jugarMovimientos = false) {
        guardian = std::make_unique<server::GuardianPartida>(carpeta, [this] { srv->Parar(); });
        server::OpcionesServidor o = ServidorEnHilo::Opciones(MesaDePrueba(kFormato));
        o.privada = true;
        o.mesa.observador = guardian.get();
        o.mesa.reanudar = std::move(reanudar);
        o.mesa.jugarMovimientos = jugarMovimientos;
        srv = std::make_unique<ServidorEnHilo>(o);
    }
    ~MesaSinConexion() { srv.reset(); }
};

OpcionesRobot Jugador(int salirEnMano = 0) {
    OpcionesRobot o;
    o.nombre = "JUAN";
    o.iniciarCon = 1;
    o.salirEnMano = salirEnMano;
    o.salirEnBaza = 1;
    o.salirCuando = OpcionesRobot::Momento::AlJugar;
    return o;
}

// Plays deals 1 and 2 and leaves in the first trick of deal 3 ('T': both bidding rounds and
// the trump suit are made by then); gives the file as it was at each deal and at the end.
struct PartidaDejada {
    support::TempFolder dir;
    std::vector<PartidaEnCarpeta> alRepartir;
    PartidaEnCarpeta alSalir;
    std::array<std::array<int, NumAsientos>, 3> totales{};
    ResultadoRobot r;

    PartidaDejada() {
        MesaSinConexion mesa(dir.Path());
        OpcionesRobot o = Jugador(3);
        std::mutex m;
        o.alRepartir = [&](int) {
            std::lock_guard l(m);
            alRepartir.push_back(LeerPartidaGuardada(dir.Path()));
        };
        r = robot::JugarRobot(mesa.srv->Puerto(), o);
        EXPECT_TRUE(mesa.srv->TerminaEn(std::chrono::seconds(10)))
            << "the private table ends once its player has gone";
        mesa.srv->Esperar();
        for (int d = 1; d <= 2; ++d)
            for (int s = 0; s < NumAsientos; ++s)
                totales[d][s] = mesa.srv->MesaFinal().Juego().PJugador[s]->score[d];
        alSalir = LeerPartidaGuardada(dir.Path());
    }
};

TEST(OfflineTable, TheGameIsSavedAtEveryDealAndWhenThePlayerLeaves) {
    PartidaDejada p;
    EXPECT_TRUE(p.r.salio) << p.r.error;
    ASSERT_EQ(p.alRepartir.size(), 3u);
    for (int d = 1; d <= 3; ++d) {
        const PartidaEnCarpeta& f = p.alRepartir[d - 1];
        ASSERT_EQ(f.estado, PartidaEnCarpeta::Estado::Correcta) << d << f.motivo;
        EXPECT_EQ(f.partida.mano, d);
        EXPECT_TRUE(f.partida.Repartida());
        EXPECT_TRUE(f.partida.movimientos.empty());
    }
    ASSERT_EQ(p.alSalir.estado, PartidaEnCarpeta::Estado::Correcta) << p.alSalir.motivo;
    const PartidaGuardada& g = p.alSalir.partida;
    EXPECT_EQ(g.formato, kFormato);
    EXPECT_EQ(g.mano, 3);
    EXPECT_TRUE(g.asientos[0].persona);
    EXPECT_EQ(g.asientos[0].nombre, "JUAN");
    for (int s = 1; s < NumAsientos; ++s) EXPECT_FALSE(g.asientos[s].persona);
    ASSERT_EQ(g.hechas.size(), 2u);
    for (int d = 1; d <= 2; ++d) EXPECT_EQ(g.hechas[d - 1].puntos, p.totales[d]) << d;
    // The same cards as dealt, and the moves up to the player's turn in the first trick.
    EXPECT_EQ(g.cartas, p.alRepartir[2].partida.cartas);
    int pujas = 0, triunfos = 0;
    for (const auto& j : g.movimientos) {
        pujas += j.tipo == JugadaGuardada::Tipo::Puja;
        triunfos += j.tipo == JugadaGuardada::Tipo::Triunfo;
    }
    EXPECT_EQ(pujas, 10);
    EXPECT_EQ(triunfos, 1);
}

TEST(OfflineTable, TheNextStartResumesTheSameDealWithTheSameCardsAndScores) {
    PartidaDejada p;
    ASSERT_EQ(p.alSalir.estado, PartidaEnCarpeta::Estado::Correcta);
    const PartidaGuardada g = p.alSalir.partida;

    MesaSinConexion mesa(p.dir.Path(), g);
    OpcionesRobot o = Jugador();
    std::optional<PartidaEnCarpeta> primera;
    o.alRepartir = [&](int) {
        if (!primera) primera = LeerPartidaGuardada(p.dir.Path());
    };
    const ResultadoRobot r = robot::JugarRobot(mesa.srv->Puerto(), o);
    EXPECT_EQ(r.error, "");
    ASSERT_TRUE(r.terminada);
    EXPECT_EQ(r.asiento, 0);
    EXPECT_EQ(r.reconexion, 3);
    EXPECT_EQ(r.formato, std::string("O") + kFormato);
    EXPECT_EQ(r.nombres[1], g.asientos[1].nombre);
    ASSERT_FALSE(r.manos.empty());
    EXPECT_EQ(r.manos.front().numero, 3);
    ASSERT_TRUE(primera && primera->estado == PartidaEnCarpeta::Estado::Correcta);
    EXPECT_EQ(primera->partida.cartas, g.cartas);
    EXPECT_EQ(primera->partida.hechas, g.hechas);
    // Final totals: the saved ones after deal 2 plus what deals 3 and 4 gave.
    const auto sumas = robot::SumaDeManos(r);
    for (int s = 0; s < NumAsientos; ++s)
        EXPECT_EQ(r.finales[s], g.hechas[1].puntos[s] + sumas[s]) << s;
    EXPECT_TRUE(mesa.srv->TerminaEn(std::chrono::seconds(10)));
    EXPECT_EQ(LeerPartidaGuardada(p.dir.Path()).estado, PartidaEnCarpeta::Estado::NoHay)
        << "a finished game leaves nothing to resume";
}

// A position part-way through a deal: its bids, trump and cards are made again as they were,
// the player is asked for none of them, and play goes on from there.
TEST(OfflineTable, APositionReplaysItsMovesBeforePlayGoesOn) {
    PartidaDejada p;
    ASSERT_EQ(p.alSalir.estado, PartidaEnCarpeta::Estado::Correcta);
    const PartidaGuardada g = p.alSalir.partida;
    ASSERT_GT(g.movimientos.size(), 11u);  // both bidding rounds, the trump and a card

    support::TempFolder otra;
    MesaSinConexion mesa(otra.Path(), g, true);
    OpcionesRobot o = Jugador(4);  // leaves in the first trick of the next deal
    const ResultadoRobot r = robot::JugarRobot(mesa.srv->Puerto(), o);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.salio);
    ASSERT_FALSE(r.manos.empty());
    EXPECT_EQ(r.manos.front().numero, 3);
    std::array<int, NumAsientos> pedidas{};
    int triunfo = -1;
    for (const auto& j : g.movimientos) {
        if (j.tipo == JugadaGuardada::Tipo::Puja) pedidas[j.asiento] = j.valor;
        if (j.tipo == JugadaGuardada::Tipo::Triunfo) triunfo = j.valor;
    }
    EXPECT_EQ(r.manos.front().pedidas, pedidas);
    EXPECT_EQ(r.manos.front().triunfo, triunfo);
    // Asked for no bid of that deal, and for each of its cards (it left before its first).
    int pujas = 0, cartas = 0;
    for (const auto& q : r.peticiones) {
        pujas += q.mano == 3 && q.tipo == 'B';
        cartas += q.mano == 3 && q.tipo == 'J';
    }
    EXPECT_EQ(pujas, 0);
    EXPECT_EQ(cartas, 8);
    mesa.srv->TerminaEn(std::chrono::seconds(10));
    mesa.srv->Esperar();
    // A move that does not fit drops the rest: the deal is played on from there, not stuck.
    PartidaGuardada mala = g;
    auto& ultima = mala.movimientos.back();
    ultima.carta = mala.cartas[(ultima.asiento + 1) % NumAsientos].front();  // not its card
    MesaSinConexion otraMesa(otra.Path(), mala, true);
    const ResultadoRobot r2 = robot::JugarRobot(otraMesa.srv->Puerto(), Jugador());
    EXPECT_EQ(r2.error, "");
    EXPECT_TRUE(r2.terminada);
    EXPECT_TRUE(otraMesa.srv->TerminaEn(std::chrono::seconds(10)));
    otraMesa.srv->Esperar();
}

TEST(OfflineTable, OnlyOnePersonSitsAtAPrivateTable) {
    support::TempFolder dir;
    MesaSinConexion mesa(dir.Path());
    OpcionesRobot primero = Jugador();
    primero.iniciarCon = 0;  // it stays in the gathering until it gives up
    primero.plazo = std::chrono::seconds(3);
    robot::RobotEnMarcha a(mesa.srv->Puerto(), primero);
    ASSERT_TRUE(a.Sentado(std::chrono::seconds(10)));
    OpcionesRobot otro = Jugador();
    otro.nombre = "OTRO";
    otro.plazo = std::chrono::seconds(10);
    const ResultadoRobot b = robot::JugarRobot(mesa.srv->Puerto(), otro);
    EXPECT_EQ(b.asiento, -1);
    EXPECT_FALSE(b.terminada);
    mesa.srv->Parar();
}

TEST(OfflineTable, TheSocketTableTellsWhoseAConnectionIs) {
    // Two ends of one connection from port 0xA000 to 0x04D2, of users 1000 and 0, and a
    // listening socket.
    const std::string tabla =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  "
        "timeout inode\n"
        "   0: 0100007F:04D2 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0   "
        "     0 1 1 0 100 0 0 10 0\n"
        "   1: 0100007F:A000 0100007F:04D2 01 00000000:00000000 00:00000000 00000000  1000   "
        "     0 2 1 0 20 4 30 10 -1\n"
        "   2: 0100007F:04D2 0100007F:A000 01 00000000:00000000 00:00000000 00000000     0   "
        "     0 3 1 0 20 4 30 10 -1\n";
    const std::uint32_t lo = 0x0100007F;
    EXPECT_EQ(server::UsuarioDelSocket(tabla, lo, 0xA000, lo, 0x04D2), 1000u);
    EXPECT_EQ(server::UsuarioDelSocket(tabla, lo, 0x04D2, lo, 0xA000), 0u);
    EXPECT_EQ(server::UsuarioDelSocket(tabla, lo, 0xA001, lo, 0x04D2), std::nullopt);
    EXPECT_EQ(server::UsuarioDelSocket("", lo, 0xA000, lo, 0x04D2), std::nullopt);
}

int Salida(pid_t pid) {
    int estado = 0;
    for (int i = 0; i < 2000 && waitpid(pid, &estado, WNOHANG) == 0; ++i) usleep(10000);
    if (waitpid(pid, &estado, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &estado, 0);
        return -1;
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -2;
}

// The program: the port it got on stdout, and what it refuses on its command line.
TEST(OfflineTable, TheProgramAnnouncesItsPortAndRefusesWhatCannotBe) {
    support::TempFolder dir;
    const std::string programa = std::string(ZANFARO_GAME_DIR) + "/zfr4sv";
    const auto lanzar = [&](std::vector<std::string> args) {
        return support::StartProgram({.program = programa,
                                      .args = std::move(args),
                                      .folder = dir.Path().string(),
                                      .environment = {{"ZANFARO_DATOS", dir.Path().string()}},
                                      .output = (dir / "salida").string(),
                                      .errors = (dir / "errores").string()});
    };
    const pid_t pid = lanzar({"0", "--privada", "--puerto", "0", "--anunciar"});
    std::string salida;
    for (int i = 0; i < 1000 && salida.find('\n') == std::string::npos; ++i) {
        usleep(10000);
        salida = support::ReadFile(dir / "salida");
    }
    const int puerto = std::atoi(salida.c_str());
    ASSERT_GT(puerto, 0) << salida;
    OpcionesRobot o = Jugador(1);
    const ResultadoRobot r = robot::JugarRobot(static_cast<std::uint16_t>(puerto), o);
    EXPECT_TRUE(r.salio) << r.error;
    EXPECT_EQ(Salida(pid), 0) << "ends once its player has gone";
    EXPECT_EQ(LeerPartidaGuardada(dir.Path()).partida.mano, 1);

    for (const auto& args :
         std::vector<std::vector<std::string>>{{"2", "--privada"}, {"0", "--continuar"}})
        EXPECT_EQ(Salida(lanzar(args)), 2) << args[1];
    BorrarPartidaGuardada(dir.Path());
    EXPECT_EQ(Salida(lanzar({"0", "--privada", "--continuar", "--puerto", "0"})), 1);
    EXPECT_NE(support::ReadFile(dir / "errores").find("ZFR4PART.DAT"), std::string::npos);
}

}  // namespace
}  // namespace zanfaro::pruebas
