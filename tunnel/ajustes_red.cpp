/*
 * Turns the network settings file in a folder into an AjustesRed and back. Reading starts from the
 * default STUN server, decodes the file's key=value text and passes each server through one
 * parser; what it refuses is left unset and reported in the notice text. Writing produces the same
 * keys, in a form the parser accepts, and swaps the finished file in by rename. Both directions
 * guard the relay password by file permissions.
 */
#include "tunnel/ajustes_red.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>

#include "base/safe_file.h"
#include "settings/preferencias.h"

namespace zanfaro::tunel {

namespace {

constexpr const char* kTemporal = "ZFR4RED.~IN";

// Colons are refused, so an IPv6 address without brackets fails here: "2001:db8::1" is cut at its
// last colon and leaves "2001:db8:" as host.
bool NombreDeHost(const std::string& s) {
    if (s.empty() || s.size() > 253 || s.front() == '-' || s.front() == '.') return false;
    for (unsigned char c : s) {
        if (!(std::isalnum(c) || c == '-' || c == '.')) return false;
    }
    return true;
}

std::optional<std::uint16_t> Puerto(const std::string& s) {
    unsigned v = 0;
    auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be digits: "80x" stops short of the end, and "0" and "65536" are out of
    // range.
    if (s.empty() || error != std::errc() || fin != s.data() + s.size() || v < 1 || v > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(v);
}

// A null `puerto` means no colon was written and gives kPuertoStun; an empty one, as in "host:",
// is refused.
std::optional<Servidor> ServidorYPuerto(const std::string& host, const std::string* puerto) {
    Servidor s{host, kPuertoStun};
    if (puerto) {
        auto p = Puerto(*puerto);
        if (!p) return std::nullopt;
        s.puerto = *p;
    }
    return s;
}

// 077 covers the group and other bits: mode 0640 leaves 040 and counts as exposed, 0600 leaves 0.
// A failed stat counts as not exposed.
bool ClaveAlAlcanceDeOtros(const std::filesystem::path& fichero) {
    struct stat st {};
    return ::stat(fichero.c_str(), &st) == 0 && (st.st_mode & 077) != 0;
}

}  // namespace

std::optional<Servidor> LeeServidor(const std::string& texto) {
    if (!texto.empty() && texto.front() == '[') {
        const auto cierre = texto.find(']');
        if (cierre == std::string::npos) return std::nullopt;
        // The host is kept without its brackets; EscribirAjustesRed puts them back.
        const std::string v6 = texto.substr(1, cierre - 1);
        unsigned char buf[16];
        if (inet_pton(AF_INET6, v6.c_str(), buf) != 1) return std::nullopt;
        const std::string resto = texto.substr(cierre + 1);
        if (resto.empty()) return ServidorYPuerto(v6, nullptr);
        if (resto.front() != ':') return std::nullopt;
        const std::string p = resto.substr(1);
        return ServidorYPuerto(v6, &p);
    }
    const auto dos = texto.rfind(':');
    // With no colon `dos` is npos, and substr then takes the whole text.
    const std::string host = texto.substr(0, dos);
    if (!NombreDeHost(host)) return std::nullopt;
    if (dos == std::string::npos) return ServidorYPuerto(host, nullptr);
    const std::string p = texto.substr(dos + 1);
    return ServidorYPuerto(host, &p);
}

AjustesRed LeerAjustesRed(const std::filesystem::path& carpeta) {
    AjustesRed a;
    a.stun = LeeServidor(kStunPorDefecto);
    const auto bytes = zanfaro::ReadWholeFile(carpeta / kFicheroRed);
    if (!bytes) return a;
    const Preferencias p = DecodificarPreferencias(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    const std::string stun = p.Texto("stun", kStunPorDefecto);
    // An empty value means no STUN server and raises no notice, unlike one that cannot be parsed.
    a.stun = stun.empty() ? std::nullopt : LeeServidor(stun);
    if (!stun.empty() && !a.stun) a.aviso = "El servidor STUN \"" + stun + "\" no es válido. ";
    const std::string turn = p.Texto("turn", "");
    if (!turn.empty()) {
        a.turn = LeeServidor(turn);
        if (!a.turn) a.aviso += "El relé \"" + turn + "\" no es válido. ";
    }
    a.usuario = p.Texto("turn_usuario", "");
    a.clave = p.Texto("turn_clave", "");
    const std::string tunel = p.Texto("tunel", "auto");
    if (tunel == "si") a.tunel = AjustesRed::CuandoTunel::Siempre;
    if (tunel == "no") a.tunel = AjustesRed::CuandoTunel::Nunca;
    // An exposed password is dropped together with the relay, and the notice tells the user how to
    // close the file.
    if (!a.clave.empty() && ClaveAlAlcanceDeOtros(carpeta / kFicheroRed)) {
        a.clave.clear();
        a.turn.reset();
        a.aviso += "No se usa el relé: otros usuarios pueden leer su clave en " +
                   std::string(kFicheroRed) + " (chmod 600 " + kFicheroRed + "). ";
    }
    // Each notice ends in a space to separate it from the next; the last one is cut.
    if (!a.aviso.empty()) a.aviso.pop_back();
    return a;
}

bool EscribirAjustesRed(const std::filesystem::path& carpeta, const AjustesRed& a) {
    auto texto = [](const std::optional<Servidor>& s) {
        if (!s) return std::string();
        const bool v6 = s->host.find(':') != std::string::npos;
        return (v6 ? "[" + s->host + "]" : s->host) + ":" + std::to_string(s->puerto);
    };
    std::string t = "# Zanfaro 4: ajustes de red\nversion=" + std::to_string(kVersionFicheroRed) +
                    "\nstun=" + texto(a.stun) + "\nturn=" + texto(a.turn) +
                    "\nturn_usuario=" + a.usuario + "\nturn_clave=" + a.clave + "\ntunel=" +
                    (a.tunel == AjustesRed::CuandoTunel::Siempre ? "si"
                     : a.tunel == AjustesRed::CuandoTunel::Nunca ? "no"
                                                                 : "auto") +
                    "\n";
    const auto temporal = carpeta / kTemporal;
    // Created owner-only before the first byte goes in, so the password is never readable.
    int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The mode given to open applies only to a new file, so fchmod also covers a leftover
    // temporary. A short write counts as failure, and fsync comes before the rename so the final
    // name does not point to unwritten data.
    bool bien = ::fchmod(fd, 0600) == 0 &&
                ::write(fd, t.data(), t.size()) == static_cast<ssize_t>(t.size()) &&
                ::fsync(fd) == 0;
    // close stands first so that it runs even after a failure.
    bien = ::close(fd) == 0 && bien;
    if (bien) bien = ::rename(temporal.c_str(), (carpeta / kFicheroRed).c_str()) == 0;
    if (!bien) ::unlink(temporal.c_str());
    return bien;
}

}  // namespace zanfaro::tunel
