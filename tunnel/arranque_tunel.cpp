/*
 * Turns the tunnel program's command line into the options of a tunnel. The arguments are read
 * first, because --datos may move the folder from which the network settings are then loaded, and
 * the server names found there are resolved so that the tunnel itself only handles numeric
 * addresses. A wrong argument stops everything with a reason, whereas a server that cannot be
 * resolved is left out and noted in the warning for the player.
 */
#include "tunnel/arranque_tunel.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <charconv>

#include "tunnel/ajustes_red.h"

namespace zanfaro::tunel {

namespace {

// The whole text must be digits: from_chars takes no space or sign here, and fin must reach the
// end, so "80a" and "+80" fail while "0080" gives 80. Zero passes; callers that cannot use it
// refuse it themselves.
std::optional<unsigned> Numero(const std::string& s, unsigned max) {
    unsigned v = 0;
    auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || error != std::errc() || fin != s.data() + s.size() || v > max)
        return std::nullopt;
    return v;
}

// A server that is not configured is no error and adds nothing to aviso. Each message ends in a
// space so that the next can follow it; the caller trims the last one.
std::optional<Extremo> Extremar(const std::optional<Servidor>& s, const std::string& que,
                                std::string& aviso) {
    if (!s) return std::nullopt;
    auto ip = Resolver(s->host);
    if (!ip) {
        aviso += "no se encuentra " + que + " " + s->host + ". ";
        return std::nullopt;
    }
    return Extremo{*ip, s->puerto};
}

std::optional<ArranqueTunel> Error(std::string* error, const std::string& texto) {
    if (error) *error = texto;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Resolver(const std::string& host) {
    // Zeroed, the hint asks for both address families. The socket type is fixed because
    // getaddrinfo otherwise repeats an address for each type. The lookup blocks, so it belongs
    // before the main loop runs.
    addrinfo pista{};
    pista.ai_socktype = SOCK_DGRAM;
    addrinfo* lista = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &pista, &lista) != 0) return std::nullopt;
    std::optional<std::string> v4, v6;
    for (addrinfo* a = lista; a; a = a->ai_next) {
        char texto[INET6_ADDRSTRLEN];
        if (a->ai_family == AF_INET && !v4) {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, texto,
                      sizeof texto);
            v4 = texto;
        } else if (a->ai_family == AF_INET6 && !v6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr, texto,
                      sizeof texto);
            v6 = texto;
        }
    }
    ::freeaddrinfo(lista);
    return v4 ? v4 : v6;
}

std::optional<ArranqueTunel> OpcionesDeArgumentos(const std::vector<std::string>& args,
                                                  const std::filesystem::path& datos,
                                                  std::string* error) {
    ArranqueTunel r;
    OpcionesTunel& o = r.tunel;
    std::size_t i = 0;
    if (args.empty()) return Error(error, "falta el papel (anfitrion o invitado)");
    if (args[0] == "anfitrion") {
        o.papel = Papel::Anfitrion;
        auto p = args.size() > 1 ? Numero(args[1], 65535) : std::nullopt;
        // The host connects to a server that already has its port, so 0 is refused here; a guest
        // may give 0 and listen on a port that the system picks.
        if (!p || *p == 0) return Error(error, "falta el puerto de la partida");
        o.puerto = static_cast<std::uint16_t>(*p);
        i = 2;
    } else if (args[0] == "invitado") {
        o.papel = Papel::Invitado;
        i = 1;
        // The guest's port is optional: in "invitado --plazo 30" the second word is already an
        // option, and i stays at 1.
        if (args.size() > 1 && args[1].rfind("--", 0) != 0) {
            auto p = Numero(args[1], 65535);
            if (!p) return Error(error, "puerto no válido: " + args[1]);
            o.puerto = static_cast<std::uint16_t>(*p);
            i = 2;
        }
    } else {
        return Error(error, "papel desconocido: " + args[0]);
    }
    std::filesystem::path carpeta = datos;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Every option takes a value, and the word after it is taken as that value even when it
        // begins with "--".
        if (i + 1 >= args.size()) return Error(error, "falta el valor de " + a);
        const std::string& v = args[++i];
        if (a == "--datos") {
            carpeta = v;
        } else if (a == "--direccion") {
            unsigned char buf[16];
            if (inet_pton(AF_INET, v.c_str(), buf) != 1 && inet_pton(AF_INET6, v.c_str(), buf) != 1)
                return Error(error, "dirección no válida: " + v);
            o.direcciones.push_back(v);
        } else if (a == "--plazo") {
            auto s = Numero(v, 3600);
            if (!s || *s == 0) return Error(error, "plazo no válido: " + v);
            o.plazo = std::chrono::seconds(*s);
        } else {
            return Error(error, "opción desconocida: " + a);
        }
    }
    const AjustesRed red = LeerAjustesRed(carpeta);
    r.aviso = red.aviso;
    if (!r.aviso.empty()) r.aviso += " ";
    o.stun = Extremar(red.stun, "el servidor STUN", r.aviso);
    // Both are resolved before the comparison below, which looks at addresses and not ports: two
    // names of one machine count as the same server.
    o.turn = Extremar(red.turn, "el relé", r.aviso);
    // A relay's allocation already tells the address that the router shows outside; asking
    // the same server again over STUN from the same port only costs a wait (libnice takes its
    // binding answers there for the relay's and drops them).
    if (o.stun && o.turn && o.stun->ip == o.turn->ip && !red.clave.empty()) o.stun.reset();
    o.usuario = red.usuario;
    o.clave = red.clave;
    while (!r.aviso.empty() && r.aviso.back() == ' ') r.aviso.pop_back();
    return r;
}

}  // namespace zanfaro::tunel
