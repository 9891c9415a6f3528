/*
 * Builds a network of namespaces by running red.sh with "up" and tears it down with "down", using
 * the same prefix and folder for both so the script finds what it made. Commands for a host go
 * into the namespace named prefix, dash, host. Ejecutar and Mapeos go through Salida and block
 * until the command ends, while Arrancar hands back the pid of a program that the caller must end
 * and reap.
 */
#include "tests/internet/internet.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace internet {

namespace {

// Makes one shell word of any text: a quote inside closes the string, adds an escaped quote and
// reopens it, so it's becomes 'it'\''s'.
std::string Citar(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

std::string Salida(const std::string& orden, int* estado) {
    std::string texto;
    FILE* p = ::popen((orden + " 2>&1").c_str(), "r");
    if (!p) {
        if (estado) *estado = -1;
        return texto;
    }
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) texto.append(buf.data(), n);
    const int st = ::pclose(p);
    // A command ended by a signal has no exit status and gives -1, as a failed popen does.
    if (estado) *estado = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return texto;
}

}  // namespace

Internet::Internet(std::string carpeta)
    : red_(std::string(ZANFARO_SOURCE_DIR) + "/tests/internet/red.sh"),
      prefijo_("zi" + std::to_string(::getpid())),
      carpeta_(std::move(carpeta)) {
    if (::geteuid() != 0) {
        error_ = "the test internet needs root (network namespaces)";
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(carpeta_, ec);
    int estado = 0;
    const std::string texto =
        Salida(Citar(red_) + " up " + prefijo_ + " " + Citar(carpeta_), &estado);
    ok_ = estado == 0;
    if (!ok_) error_ = texto;
}

Internet::~Internet() {
    // Runs even when "up" failed, so a half-built network is taken down too.
    if (::geteuid() == 0)
        Salida(Citar(red_) + " down " + prefijo_ + " " + Citar(carpeta_), nullptr);
}

support::ProgramStart Internet::En(const std::string& host, support::ProgramStart a) const {
    // With process 1234 and host "hA" the command becomes: ip netns exec zi1234-hA PROGRAM ARGS.
    // The program's name must be copied here, before a.program is replaced by ip.
    std::vector<std::string> args{"netns", "exec", prefijo_ + "-" + host, a.program};
    args.insert(args.end(), a.args.begin(), a.args.end());
    a.program = "/usr/sbin/ip";
    if (!std::filesystem::exists(a.program)) a.program = "/usr/bin/ip";
    a.args = std::move(args);
    return a;
}

pid_t Internet::Arrancar(const std::string& host, const support::ProgramStart& a) const {
    return support::StartProgram(En(host, a));
}

std::string Internet::Ejecutar(const std::string& host, const std::string& orden,
                               int* estado) const {
    return Salida("ip netns exec " + prefijo_ + "-" + host + " bash -c " + Citar(orden), estado);
}

std::string Internet::Mapeos(const std::string& router) const {
    std::istringstream todo(Ejecutar(router, "nft list chain inet nat prerouting_miniupnpd"));
    std::string linea, r;
    while (std::getline(todo, linea))
        if (linea.find("dnat") != std::string::npos) r += linea + "\n";
    return r;
}

}  // namespace internet
