/*
 * Gives the starter its view of the tunnel program: notices turned into lines and back, and a
 * child process with one pipe to its input and one from its output. After Arrancar, Lineas takes
 * what the child has written without blocking and Envia passes it a line. The end of the output
 * sets cerrado_, but only Detener makes a running program stop.
 */
#include "tunnel/proceso.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>

// POSIX leaves this declaration to the program; the child gets the starter's environment through
// it.
extern char** environ;

namespace zanfaro::tunel {

std::string Escribe(const AvisoProceso& a) {
    if (const auto* p = std::get_if<PuertoJuego>(&a)) return "P " + std::to_string(p->puerto);
    if (const auto* r = std::get_if<Ruta>(&a)) return std::string("R ") + PalabraRuta(*r);
    // The overload of senal.h takes exactly a Senal and so wins over this one; the call does not
    // recurse.
    return Escribe(std::get<Senal>(a));
}

std::optional<AvisoProceso> LeeAviso(const std::string& linea) {
    if (linea.rfind("P ", 0) == 0) {
        unsigned v = 0;
        const char* fin = linea.data() + linea.size();
        auto [p, error] = std::from_chars(linea.data() + 2, fin, v);
        // The number must fill the rest of the line: "P 5000x" and "P 0" both give nothing.
        if (error != std::errc() || p != fin || v < 1 || v > 65535) return std::nullopt;
        return PuertoJuego{static_cast<std::uint16_t>(v)};
    }
    if (linea.rfind("R ", 0) == 0) {
        if (auto r = RutaDePalabra(linea.substr(2))) return *r;
        return std::nullopt;
    }
    if (auto s = Lee(linea)) return *s;
    return std::nullopt;
}

bool ProcesoTunel::Arrancar(const std::string& programa, const std::vector<std::string>& args) {
    // In each pair [0] reads and [1] writes. The copies that dup2 makes as 0 and 1 survive the
    // exec, while O_CLOEXEC closes the originals; a child holding hacia[1] would never see its own
    // input end.
    int hacia[2], desde[2];
    if (::pipe2(hacia, O_CLOEXEC) != 0) return false;
    if (::pipe2(desde, O_CLOEXEC) != 0) {
        ::close(hacia[0]);
        ::close(hacia[1]);
        return false;
    }
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, hacia[0], 0);
    posix_spawn_file_actions_adddup2(&acciones, desde[1], 1);
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    // Its own session: closing the starter's terminal or window does not end the game.
    posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSID);
    std::vector<char*> argv{const_cast<char*>(programa.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int r = ::posix_spawn(&pid_, programa.c_str(), &acciones, &atributos, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    posix_spawnattr_destroy(&atributos);
    ::close(hacia[0]);
    ::close(desde[1]);
    if (r != 0) {
        // A failed spawn may leave anything in pid_; -1 keeps Detener and the destructor from
        // acting on it.
        pid_ = -1;
        ::close(hacia[1]);
        ::close(desde[0]);
        return false;
    }
    entrada_ = hacia[1];
    salida_ = desde[0];
    ::fcntl(salida_, F_SETFL, ::fcntl(salida_, F_GETFL) | O_NONBLOCK);
    return true;
}

ProcesoTunel::~ProcesoTunel() {
    if (entrada_ >= 0) ::close(entrada_);
    if (salida_ >= 0) ::close(salida_);
    // A program that has already ended is not left a zombie; one still running is left to
    // carry the game.
    if (pid_ > 0) ::waitpid(pid_, nullptr, WNOHANG);
}

std::vector<std::string> ProcesoTunel::Lineas() {
    std::vector<std::string> lineas;
    char buf[4096];
    while (salida_ >= 0) {
        ssize_t n = ::read(salida_, buf, sizeof buf);
        if (n > 0) {
            pendiente_.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A read error other than EAGAIN counts as the end too. Lines that came before it are
        // still split and returned below.
        if (n == 0 || errno != EAGAIN) {
            cerrado_ = true;
            ::close(salida_);
            salida_ = -1;
            if (pid_ > 0) ::waitpid(pid_, nullptr, WNOHANG);
        }
        break;
    }
    // From "P 5000\nR lo" the first line is returned and "R lo" waits in pendiente_ for the next
    // call.
    std::size_t desde = 0, fin;
    while ((fin = pendiente_.find('\n', desde)) != std::string::npos) {
        lineas.push_back(pendiente_.substr(desde, fin - desde));
        desde = fin + 1;
    }
    pendiente_.erase(0, desde);
    // A program that writes without end of line is not believed.
    if (pendiente_.size() > 4096) pendiente_.clear();
    return lineas;
}

bool ProcesoTunel::Envia(const std::string& linea) {
    if (entrada_ < 0) return false;
    const std::string t = linea + "\n";
    // Ignored, not fatal, when the program has gone: the write then fails with EPIPE.
    struct sigaction nada {
    }, antes{};
    // The handling of SIGPIPE belongs to the whole process, so the previous one is saved and put
    // back after the write.
    nada.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &nada, &antes);
    bool bien = ::write(entrada_, t.data(), t.size()) == static_cast<ssize_t>(t.size());
    ::sigaction(SIGPIPE, &antes, nullptr);
    return bien;
}

void ProcesoTunel::Detener() {
    // Zero means still running. If the child has ended, this call or an earlier one has collected
    // it, and no signal goes to a number that may be in use again.
    if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

}  // namespace zanfaro::tunel
