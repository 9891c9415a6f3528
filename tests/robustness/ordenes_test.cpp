// Odd command lines for every program: each ends with a clear message and a
// clean exit code, or stays up waiting for the player; none may die of a
// signal or a sanitizer report. Each program runs from a copy in a temporary
// folder whose settings name no outside host.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "notebook/cuaderno.h"
#include "settings/zfr4data.h"
#include "tests/support/files.h"
#include "tests/support/start_program.h"
#include "tests/support/temp_folder.h"

namespace zanfaro::robustez {
namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

const fs::path kJuego = ZANFARO_GAME_DIR;

// A folder with copies of the programs, the pictures and sounds, settings
// whose IRC server is a loopback port that refuses, and a damaged notebook.
class Carpeta {
  public:
    // `datos`: the settings file's bytes as given (damaged); empty for good settings.
    explicit Carpeta(const std::string& datos = {}) {
        for (const char* p : {"zfr4sv", "zfr4cl", "zfr4set", "zfr4cv", "zfr4bvc", "Zanfaro4"})
            fs::copy_file(kJuego / p, ruta / p);
        fs::create_directory_symlink(kJuego / "bmp4", ruta / "bmp4");
        fs::create_directory_symlink(kJuego / "wav4", ruta / "wav4");
        // Bound and not listening: a connection to it is refused at once.
        cerrado_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in dir{};
        dir.sin_family = AF_INET;
        dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(cerrado_, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
        socklen_t largo = sizeof dir;
        getsockname(cerrado_, reinterpret_cast<sockaddr*>(&dir), &largo);
        DatosZfr4 d = DatosOriginales();
        d.servidorIRC = "127.0.0.1";
        d.puertoIRC = ntohs(dir.sin_port);
        EscribirDatos(ruta, d);
        if (!datos.empty()) std::ofstream(ruta / kFicheroDatos, std::ios::binary) << datos;
        std::int32_t cuenta = INT_MAX;  // far more sheets than the file holds
        std::string cuaderno(reinterpret_cast<const char*>(&cuenta), 4);
        HojaVirtual h;
        h.score[0][1] = INT_MIN;
        h.score[1][1] = INT_MAX;
        std::memset(h.tipo, 'Z', sizeof h.tipo);
        std::memset(h.nombre, 'N', sizeof h.nombre);
        cuaderno.append(reinterpret_cast<const char*>(&h), sizeof h);
        cuaderno.append(100, '\xff');
        std::ofstream(ruta / kFicheroCuaderno, std::ios::binary) << cuaderno;
    }
    ~Carpeta() { close(cerrado_); }

  private:
    support::TempFolder carpeta_{"zfr4-rob-ordenes"};

  public:
    const fs::path ruta = carpeta_.Path();

  private:
    int cerrado_ = -1;
};

// One run of a program: started, then left alone for a moment.
struct Ejecucion {
    std::string programa;
    std::vector<std::string> args;
    pid_t pid = -1;
    fs::path salida, cajas;
    bool acabo = false;  // ended by itself
    int codigo = -1;     // its exit code when it did
    int senal = 0;       // the signal that ended it, when one did
};

void Lanzar(const fs::path& dir, Ejecucion& e, int n) {
    e.salida = dir / ("stderr-" + std::to_string(n));
    e.cajas = dir / ("cajas-" + std::to_string(n));
    e.pid = support::StartProgram({.program = (dir / e.programa).string(),
                                   .args = e.args,
                                   .folder = dir.string(),
                                   .environment = {{"QT_QPA_PLATFORM", "offscreen"},
                                                   {"ZANFARO_MESSAGEBOX_LOG", e.cajas.string()}},
                                   .output = e.salida.string(),
                                   .errors = e.salida.string(),
                                   .noInput = true});
}

// Waits until every run has ended or the moment is over; stops the rest.
void Esperar(std::vector<Ejecucion>& runs, std::chrono::milliseconds momento) {
    const auto hasta = Reloj::now() + momento;
    for (;;) {
        bool vivos = false;
        for (Ejecucion& e : runs) {
            if (e.acabo || e.pid < 0) continue;
            int estado = 0;
            if (waitpid(e.pid, &estado, WNOHANG) == e.pid) {
                e.acabo = true;
                e.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
                e.senal = WIFSIGNALED(estado) ? WTERMSIG(estado) : 0;
                e.pid = -1;
            } else {
                vivos = true;
            }
        }
        if (!vivos || Reloj::now() >= hasta) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (Ejecucion& e : runs) {
        if (e.pid < 0) continue;
        kill(e.pid, SIGKILL);  // staying up waiting for the player is fine
        waitpid(e.pid, nullptr, 0);
        e.pid = -1;
    }
}

Ejecucion Orden(const char* programa, const std::vector<std::string>& args) {
    Ejecucion e;
    e.programa = programa;
    e.args = args;
    return e;
}

std::string Describir(const Ejecucion& e) {
    std::string t = e.programa;
    for (const auto& a : e.args) t += " [" + a.substr(0, 20) + (a.size() > 20 ? "...]" : "]");
    return t;
}

TEST(Arguments, OddArgumentsNeverCrashAProgram) {
    Carpeta dir;
    const std::string largo(5000, '7');
    const std::vector<std::vector<std::string>> raros = {{},
                                                         {"3"},
                                                         {"3", "999.999.1.1"},
                                                         {"3", largo},
                                                         {largo, largo, largo},
                                                         {"", "-1", "\xff\xfe", "--", "%s%n%s"}};
    std::vector<Ejecucion> runs;
    for (const char* p : {"zfr4cl", "zfr4set", "zfr4cv", "zfr4bvc", "Zanfaro4"})
        for (const auto& a : raros) runs.push_back(Orden(p, a));
    for (const auto& a : std::vector<std::vector<std::string>>{
             {"9"}, {"abc"}, {"0x"}, {"-1"}, {"1", "127.0.0.1", "de", "mas"}})
        runs.push_back(Orden("zfr4cl", a));
    for (std::size_t i = 0; i < runs.size(); ++i) Lanzar(dir.ruta, runs[i], static_cast<int>(i));
    Esperar(runs, std::chrono::milliseconds(3000));
    for (const Ejecucion& e : runs) {
        SCOPED_TRACE(Describir(e));
        const std::string salida = support::ReadFile(e.salida);
        EXPECT_EQ(e.senal, 0) << salida;
        EXPECT_EQ(salida.find("Sanitizer"), std::string::npos) << salida;
        EXPECT_EQ(salida.find("runtime error"), std::string::npos) << salida;
        if (e.acabo) {
            EXPECT_GE(e.codigo, 0);
        }
        const std::string cajas = support::ReadFile(e.cajas);
        std::cout << Describir(e) << ": "
                  << (e.acabo ? "exit " + std::to_string(e.codigo) : std::string("stayed up"))
                  << (cajas.empty() ? "" : ", box " + cajas.substr(0, cajas.find('\n'))) << "\n";
    }
    // Without arguments the client says how it must be started, and ends.
    const Ejecucion& sinNada = runs[0];
    EXPECT_TRUE(sinNada.acabo);
    EXPECT_EQ(sinNada.codigo, 0);
    EXPECT_NE(support::ReadFile(sinNada.cajas).find("Abre la mesa desde el menú Zanfaro4."),
              std::string::npos);
}

// The programs that read ZFR4DATA.DAT at start, over damaged copies of it.
TEST(Arguments, DamagedSettingsNeverCrashAProgram) {
    DatosZfr4 d = DatosOriginales();
    d.servidorIRC = "127.0.0.1";
    d.puertoIRC = 1;  // nobody listens there
    const std::vector<std::uint8_t> b = CodificarDatos(d);
    const std::string valido(b.begin(), b.end());
    std::string sinNul = valido;  // own name and first player without their NUL
    std::fill_n(sinNul.begin(), 9, 'N');
    const std::size_t jugadores = 9 + d.formato.size() + 1;
    std::fill_n(sinNul.begin() + static_cast<long>(jugadores + 4), 9, '\xff');
    std::string cuenta = valido.substr(0, jugadores);  // a huge player count, then the end
    cuenta += std::string("\xff\xff\xff\x7f", 4) + "ANA";
    std::string sinX = std::string(9, '\0') + std::string(200, '8');  // no end of format
    const std::vector<std::string> danios = {valido.substr(0, 5), sinNul, cuenta, sinX};
    std::vector<std::unique_ptr<Carpeta>> dirs;
    std::vector<Ejecucion> runs;
    for (std::size_t k = 0; k < danios.size(); ++k) {
        dirs.push_back(std::make_unique<Carpeta>(danios[k]));
        std::vector<Ejecucion> estas;
        for (const char* p : {"zfr4cl", "zfr4set", "zfr4cv", "zfr4bvc", "Zanfaro4"})
            estas.push_back(Orden(p, {"0"}));
        estas.push_back(Orden("zfr4sv", {"0", "--puerto", "0", "--silencio"}));
        for (std::size_t i = 0; i < estas.size(); ++i)
            Lanzar(dirs.back()->ruta, estas[i], static_cast<int>(i));
        runs.insert(runs.end(), estas.begin(), estas.end());
    }
    Esperar(runs, std::chrono::milliseconds(2500));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Ejecucion& e = runs[i];
        SCOPED_TRACE(Describir(e) + " with damaged settings " + std::to_string(i / 6));
        const std::string salida = support::ReadFile(e.salida);
        EXPECT_EQ(e.senal, 0) << salida;
        EXPECT_EQ(salida.find("Sanitizer"), std::string::npos) << salida;
        EXPECT_EQ(salida.find("runtime error"), std::string::npos) << salida;
    }
}

TEST(Arguments, ServerRefusesOddArgumentsWithItsUsage) {
    Carpeta dir;
    const std::string largo(5000, '9');
    std::vector<Ejecucion> runs;
    for (const auto& a : std::vector<std::vector<std::string>>{
             {},
             {"3"},
             {"3", "999.999.1.1"},
             {largo},
             {"0", "--puerto", largo},
             {"0", "--puerto", "-1"},
             {"0", "--puerto", "0", "--semilla", "abc"},
             {"0", "--puerto", "0", "--semilla", "99999999999999999999999"},
             {"0", "--puerto", "0", "--retardo-puja", "4294967296"},
             {"0", "--puerto", "0", "--silencio", "--silencio", "--puerto"},
             {"2", "--puerto", "0", ""}})
        runs.push_back(Orden("zfr4sv", a));
    for (std::size_t i = 0; i < runs.size(); ++i) Lanzar(dir.ruta, runs[i], static_cast<int>(i));
    Esperar(runs, std::chrono::milliseconds(10000));
    for (const Ejecucion& e : runs) {
        SCOPED_TRACE(Describir(e));
        EXPECT_TRUE(e.acabo);
        EXPECT_EQ(e.codigo, 2);
        EXPECT_NE(support::ReadFile(e.salida).find("uso: zfr4sv"), std::string::npos)
            << support::ReadFile(e.salida);
    }
}

}  // namespace
}  // namespace zanfaro::robustez
