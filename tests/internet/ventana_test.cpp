// A whole game across the test internet where the guest plays the real zfr4cl in its window,
// by keys as a person would: the host behind router A (the real connector, the real server
// it starts, a robot client where it starts zfr4cl), the guest behind router B (the real
// connector, which starts the real zfr4cl with the address it found). Computer seats fill the
// table. The window's X server is reached through its socket file: the abstract socket is
// not seen from another network namespace, the file is. The game must end with the result in
// the window, the game stored in the guest's notebook and the robot's final scores there.
// With ZFR4_CAPTURAS naming a folder, the guest's table mid-game is shot there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QThread>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "notebook/cuaderno.h"
#include "settings/zfr4data.h"
#include "tests/internet/internet.h"
#include "tests/support/desktop.h"
#include "tests/support/files.h"
#include "tests/support/wait.h"

namespace {

namespace fs = std::filesystem;
using desktop::Keys;
using Reloj = std::chrono::steady_clock;

const fs::path kBin = ZANFARO_TEST_BIN_DIR;
const fs::path kJuego = ZANFARO_GAME_DIR;

// The value of a "clave valor..." line of a robot's result file.
std::string Campo(const fs::path& p, const std::string& clave) {
    std::istringstream todo(support::ReadFile(p));
    for (std::string l; std::getline(todo, l);)
        if (l.rfind(clave + " ", 0) == 0 || l == clave)
            return l.substr(std::min(l.size(), clave.size() + 1));
    return {};
}

// A player's program folder: settings, the real server, `cliente` as its zfr4cl, the pictures.
fs::path Carpeta(const internet::Internet& red, const std::string& nombre,
                 const fs::path& cliente) {
    const fs::path c = fs::path(red.carpeta()) / nombre;
    fs::create_directories(c);
    DatosZfr4 d = DatosOriginales();
    d.nombre = nombre;
    d.servidorIRC = internet::kIrc;
    d.puertoIRC = internet::kPuertoIrc;
    d.formato = "123";
    EscribirDatos(c, d);
    fs::create_symlink(kJuego / "zfr4sv", c / "zfr4sv");
    fs::create_symlink(cliente, c / "zfr4cl");
    for (const char* f : {"bmp4", "wav4"})
        if (fs::exists(kJuego / f)) fs::create_symlink(kJuego / f, c / f);
    return c;
}

pid_t Conector(const internet::Internet& red, const std::string& host, const fs::path& carpeta,
               std::vector<std::string> args, const char* plataforma) {
    args.insert(args.begin(), carpeta.string());
    return red.Arrancar(host,
                        {.program = (kBin / "conector_de_prueba").string(),
                         .args = args,
                         .environment = {{"ZANFARO_DATOS", carpeta.string()},
                                         {"ZFR4_MAPEO", "si"},
                                         {"ZFR4_PERSONAS", "2"},
                                         {"ZFR4_RESULTADO", (carpeta / "resultado.txt").string()},
                                         {"QT_QPA_PLATFORM", plataforma}},
                         .output = (carpeta / "salida.log").string(),
                         .errors = (carpeta / "salida.log").string(),
                         .noInput = true});
}

QString Ventana(const char* titulo) {
    return desktop::Window(0, titulo, 0);
}

}  // namespace

TEST(InternetWindow, TheGuestPlaysTheRealClientThroughTheHostsMapping) {
    ASSERT_TRUE(desktop::HasDesktop()) << desktop::kNoDesktop;
    internet::Internet red(
        (fs::temp_directory_path() / ("zfr4-ventana-" + std::to_string(::getpid()))).string());
    ASSERT_TRUE(red.ok()) << red.error();
    const fs::path ana = Carpeta(red, "ANA", kBin / "cliente_robot");
    const fs::path luis = Carpeta(red, "LUIS", kJuego / "zfr4cl");
    pid_t conectores[2] = {Conector(red, "hB", luis, {}, "xcb"),
                           Conector(red, "hA", ana, {"invita", "LUIS"}, "offscreen")};

    // The guest's client, played by keys until its result shows.
    const auto limite = Reloj::now() + std::chrono::seconds(150);
    int intento = 0, teclasMesa = 0;
    bool fin = false;
    while (!fin && Reloj::now() < limite) {
        if (const QString a = Ventana("^(NOTA|AVISO|ERROR)$"); !a.isEmpty()) {
            Keys(a, {"Return"});
        } else if (const QString s = Ventana("^SUBASTADOS$"); !s.isEmpty()) {
            Keys(s, {"1"});
        } else if (const QString f = Ventana("^FIN DEL JUEGO$"); !f.isEmpty()) {
            fin = true;
        } else if (const QString c = Ventana("CUANTAS"); !c.isEmpty()) {
            Keys(c, {intento++ % 2 == 0 ? "0" : "1"});
        } else if (const QString m = Ventana("^Zanfaro v[0-9.]*-II$"); !m.isEmpty()) {
            intento = 0;
            // The table in the last deal: cards in every hand, the scores of two deals.
            const QString carpeta = qEnvironmentVariable("ZFR4_CAPTURAS");
            if (++teclasMesa == 20 && !carpeta.isEmpty())
                desktop::Output("import", {"-window", m, carpeta + "/internet-mapeo-mesa.png"});
            Keys(m, {"Return"});
        }
        QThread::msleep(120);
    }
    const bool guardada = support::WaitUntil(
        [&] { return CuadernoVirtual(luis).VerNumHojas() == 1; }, std::chrono::seconds(20));
    const bool robot = support::WaitUntil(
        [&] { return support::ReadFile(ana / "resultado.txt").find("\nrtt") != std::string::npos; },
        std::chrono::seconds(30));
    for (pid_t p : conectores)
        if (p > 0) ::kill(p, SIGTERM), ::waitpid(p, nullptr, 0);
    const std::string avisoAna = support::ReadFile(ana / "conector.txt"),
                      avisoLuis = support::ReadFile(luis / "conector.txt");
    ASSERT_TRUE(fin) << "no result in the guest's window\nANA: " << avisoAna
                     << support::ReadFile(ana / "salida.log") << "\nLUIS: " << avisoLuis
                     << support::ReadFile(luis / "salida.log");
    EXPECT_NE(avisoAna.find("Tus amigos pueden conectar a 85.93.10.11:1234 (router)"),
              std::string::npos)
        << avisoAna;
    EXPECT_NE(avisoLuis.find("Conectando con la partida en 85.93.10.11:1234"), std::string::npos)
        << avisoLuis;
    ASSERT_TRUE(robot) << support::ReadFile(ana / "resultado.txt");
    EXPECT_EQ(Campo(ana / "resultado.txt", "terminada"), "1");
    EXPECT_EQ(Campo(ana / "resultado.txt", "cuentas"), "1");
    EXPECT_EQ(Campo(ana / "resultado.txt", "manos"), "3");
    ASSERT_TRUE(guardada) << "the guest's game was not stored";

    // The guest's stored sheet: the game ended, with the final scores the host's robot got.
    CuadernoVirtual cv(luis);
    cv.Cargarlo();
    ASSERT_EQ(cv.numhojas, 1);
    const HojaVirtual& h = *cv.Hoja[0];
    const int acabada = h.yaesfin;  // a copy: the sheet is packed, no reference into it
    EXPECT_EQ(acabada, 1);
    std::map<std::string, int> hoja, host;
    for (int s = 0; s < kHojaAsientos; ++s) hoja[h.nombre[s]] = h.score[s][3];
    std::istringstream finales(Campo(ana / "resultado.txt", "finales"));
    for (std::string par; finales >> par;)
        host[par.substr(0, par.find('='))] = std::stoi(par.substr(par.find('=') + 1));
    EXPECT_EQ(hoja, host);
    EXPECT_EQ(hoja.count("LUIS"), 1u);
    EXPECT_EQ(hoja.count("ANA"), 1u);
    std::printf("table keys %d; final scores:", teclasMesa);
    for (const auto& [nombre, puntos] : hoja) std::printf(" %s %d", nombre.c_str(), puntos);
    std::printf("\n");
}
