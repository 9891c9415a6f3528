/*
 * Starts a program with fork and execve, after preparing its argument list, environment and output
 * files in the parent. Entorno merges the variables, Punteros gives the null-terminated arrays
 * execve needs, and Abrir opens the files. The child puts the descriptors in place of its standard
 * streams, while the parent closes its copies and returns without waiting.
 */
#include "tests/apoyo/arranque.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace apoyo {

namespace {

constexpr int kNoArranca = 127;

std::vector<std::string> Entorno(const std::vector<std::pair<std::string, std::string>>& propias) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        const bool sustituida = std::any_of(propias.begin(), propias.end(), [&v](const auto& kv) {
            // The "=" is part of the comparison, so replacing PATH leaves a variable such as PATHX
            // alone.
            return v.compare(0, kv.first.size() + 1, kv.first + "=") == 0;
        });
        if (!sustituida) vars.push_back(v);
    }
    for (const auto& [nombre, valor] : propias) vars.push_back(nombre + "=" + valor);
    return vars;
}

std::vector<char*> Punteros(std::vector<std::string>& textos) {
    std::vector<char*> p;
    // The pointers lead into textos, which must outlive them and stay unchanged.
    for (std::string& t : textos) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
}

int Abrir(const std::string& fichero, bool anadir) {
    if (fichero.empty()) return -1;
    const int modo = O_WRONLY | O_CREAT | O_CLOEXEC | (anadir ? O_APPEND : O_TRUNC);
    return ::open(fichero.c_str(), modo, 0644);
}

}  // namespace

pid_t Arrancar(const Arranque& a) {
    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::vector<std::string> palabras{a.programa};
    palabras.insert(palabras.end(), a.args.begin(), a.args.end());
    std::vector<std::string> vars = Entorno(a.entorno);
    const std::vector<char*> argv = Punteros(palabras), envp = Punteros(vars);
    const int salida = Abrir(a.salida, a.anadir);
    // One shared descriptor means one file position, so output and errors do not overwrite each
    // other.
    const int errores = a.errores == a.salida ? salida : Abrir(a.errores, a.anadir);
    const int nulo = a.sinEntrada ? ::open("/dev/null", O_RDONLY | O_CLOEXEC) : -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (salida >= 0) ::dup2(salida, STDOUT_FILENO);
        if (errores >= 0) ::dup2(errores, STDERR_FILENO);
        if (nulo >= 0) ::dup2(nulo, STDIN_FILENO);
        // A relative programa is looked up after the change of folder. execve returns only on
        // failure.
        if (a.carpeta.empty() || ::chdir(a.carpeta.c_str()) == 0)
            ::execve(argv[0], argv.data(), envp.data());
        ::_exit(kNoArranca);
    }
    if (salida >= 0) ::close(salida);
    if (errores >= 0 && errores != salida) ::close(errores);
    if (nulo >= 0) ::close(nulo);
    return pid;
}

}  // namespace apoyo
