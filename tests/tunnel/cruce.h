// What the tunnel tests share: a temporary folder, the real server, and a pair of real tunnel
// programs whose signal lines the test passes across, as two connectors would over IRC.
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/start_program.h"
#include "tunnel/ajustes_red.h"
#include "tunnel/proceso.h"

namespace prueba {

// ZANFARO_GAME_DIR is a macro defined outside this header, so the tests start the programs in that
// folder by full path and PATH plays no part.
inline std::string Programa(const char* nombre) {
    return (std::filesystem::path(ZANFARO_GAME_DIR) / nombre).string();
}

// The process id in the name keeps test programs that run at the same time apart. Within one
// process the name alone tells folders apart, so two live Carpeta objects need different names:
// the second would empty the first's folder.
struct Carpeta {
    explicit Carpeta(const std::string& nombre)
        : ruta(std::filesystem::temp_directory_path() /
               (nombre + "-" + std::to_string(::getpid()))) {
        // An earlier process with the same id may have died before its destructor ran; its
        // leftovers must not reach this test.
        std::filesystem::remove_all(ruta);
        std::filesystem::create_directories(ruta);
    }
    ~Carpeta() { std::filesystem::remove_all(ruta); }
    std::filesystem::path ruta;
};

// Waits for the process to end; true when it ended by itself with code 0.
inline bool TerminaBien(pid_t pid, std::chrono::milliseconds plazo) {
    const auto hasta = std::chrono::steady_clock::now() + plazo;
    while (std::chrono::steady_clock::now() < hasta) {
        int estado = 0;
        // WNOHANG makes waitpid return 0 while the child still runs, so the loop can watch the
        // deadline. A match also reaps the child, and its pid must not be waited for again.
        if (::waitpid(pid, &estado, WNOHANG) == pid) {
            if (!(WIFEXITED(estado) && WEXITSTATUS(estado) == 0))
                fprintf(stderr, "pid %d estado %x\n", pid, estado);
            return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // SIGKILL cannot be caught, so the blocking waitpid after it returns soon and leaves no zombie
    // behind.
    fprintf(stderr, "pid %d sigue\n", pid);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

// The real game server, mode 2 on a port of the test's, in the folder of the test.
struct Servidor {
    // Only starts the server. Call Listo() before connecting, since the port may not be open yet.
    Servidor(int puerto, const std::filesystem::path& carpeta) : puerto(puerto) {
        support::ProgramStart a;
        a.program = Programa("zfr4sv");
        a.args = {"2", "--puerto", std::to_string(puerto), "--silencio"};
        a.folder = carpeta.string();
        a.environment = {{"ZANFARO_DATOS", carpeta.string()}};
        a.noInput = true;
        pid = support::StartProgram(a);
    }
    ~Servidor() {
        // kill() with -1 would signal every process this user may signal, and with 0 the whole
        // process group, so only a real pid goes through.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            // Called for its effects: it waits up to 5 seconds, kills a server that stays, and
            // reaps it. The result changes nothing here.
            if (!TerminaBien(pid, std::chrono::seconds(5))) {
            }
        }
    }
    bool Listo() const {
        // With connections refused at once, 200 tries 25 ms apart give the server about 5 seconds.
        for (int i = 0; i < 200; ++i) {
            // Each try takes a new socket, because after a failed connect the state of the old one
            // is unspecified.
            int s = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(static_cast<std::uint16_t>(puerto));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool bien = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            ::close(s);
            if (bien) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }
    int puerto;
    pid_t pid = -1;
};

// The first line of the process that begins with clase ("" when none came in time).
inline std::string EsperaLinea(zanfaro::tunel::ProcesoTunel& p, char clase,
                               std::chrono::milliseconds plazo) {
    const auto hasta = std::chrono::steady_clock::now() + plazo;
    while (std::chrono::steady_clock::now() < hasta && !p.Cerrado()) {
        // The poll lasts at most 50 ms, so the deadline and Cerrado() are looked at again even
        // when the process writes nothing.
        pollfd f{p.Salida(), POLLIN, 0};
        ::poll(&f, 1, 50);
        for (const std::string& l : p.Lineas()) {
            if (!l.empty() && l[0] == clase) return l;
        }
    }
    return "";
}

// A host's tunnel to the server's port and a guest's, their lines crossed by the test.
struct ParTuneles {
    ParTuneles(int puertoServidor, const std::filesystem::path& datos,
               std::vector<std::string> extraAnfitrion = {"--direccion", "127.0.0.1"},
               std::vector<std::string> extraInvitado = {"--direccion", "127.0.0.1"}) {
        std::vector<std::string> a = {"anfitrion", std::to_string(puertoServidor), "--datos",
                                      datos.string()};
        std::vector<std::string> b = {"invitado", "--datos", datos.string()};
        a.insert(a.end(), extraAnfitrion.begin(), extraAnfitrion.end());
        b.insert(b.end(), extraInvitado.begin(), extraInvitado.end());
        // The && leaves the guest unstarted when the host's tunnel fails; Cruzar then returns
        // false at once.
        arrancados =
            anfitrion.Arrancar(Programa("zfr4tun"), a) && invitado.Arrancar(Programa("zfr4tun"), b);
    }
    ~ParTuneles() {
        anfitrion.Detener();
        invitado.Detener();
    }
    // Passes the lines across until both sides say their way (and the guest its port).
    bool Cruzar(std::chrono::milliseconds plazo) {
        if (!arrancados) return false;
        const auto hasta = std::chrono::steady_clock::now() + plazo;
        bool listoA = false, listoB = false;
        // The guest's port comes on a line of its own, so two known ways are not enough to stop.
        // Port 0 means not yet told.
        while (std::chrono::steady_clock::now() < hasta && !(listoA && listoB && puertoInvitado)) {
            pollfd f[2] = {{anfitrion.Salida(), POLLIN, 0}, {invitado.Salida(), POLLIN, 0}};
            ::poll(f, 2, 50);
            if (!Pasa(anfitrion, invitado, "A", listoA)) return false;
            if (!Pasa(invitado, anfitrion, "B", listoB)) return false;
        }
        return listoA && listoB && puertoInvitado;
    }
    bool TerminanBien(std::chrono::milliseconds plazo) {
        // Both calls are made before the results are joined, so the guest is waited for and reaped
        // even when the host ended badly. Each has the full plazo, so together they can take twice
        // that.
        const bool a = TerminaBien(anfitrion.Pid(), plazo), b = TerminaBien(invitado.Pid(), plazo);
        return a && b;
    }

    zanfaro::tunel::ProcesoTunel anfitrion, invitado;
    bool arrancados = false;
    std::uint16_t puertoInvitado = 0;
    // Holds RedLocal before either side has spoken, so read it only after Cruzar returned true.
    // The last way reported, by either side, stays.
    zanfaro::tunel::Ruta ruta = zanfaro::tunel::Ruta::RedLocal;
    std::string registro;

  private:
    bool Pasa(zanfaro::tunel::ProcesoTunel& de, zanfaro::tunel::ProcesoTunel& a, const char* quien,
              bool& listo) {
        using namespace zanfaro::tunel;
        for (const std::string& l : de.Lineas()) {
            // Logged before it is parsed, so lines that LeeAviso refuses still show in a failure's
            // message.
            registro += std::string(quien) + ": " + l + "\n";
            auto aviso = LeeAviso(l);
            if (!aviso) continue;
            if (auto* p = std::get_if<PuertoJuego>(&*aviso)) puertoInvitado = p->puerto;
            if (auto* r = std::get_if<Ruta>(&*aviso)) {
                listo = true;
                ruta = *r;
            }
            // A notice can hold a signal, which is a variant itself. A Fallo ends the crossing and
            // is not passed on; the others go to the other side exactly as they were written.
            if (auto* s = std::get_if<Senal>(&*aviso)) {
                if (std::holds_alternative<Fallo>(*s)) return false;
                a.Envia(l);
            }
        }
        return true;
    }
};

}  // namespace prueba
