/*
 * Decides whether a host needs tunnels and runs one tunnel program for a player. Once Arrancar has
 * started it, its output wakes Leer, and Atiende turns each notice into a callback, while DelOtro
 * carries the other connector's signals in. The first outcome sets resuelto_, so listo and fallo
 * together are called at most once.
 */
#include "connector/enlaces.h"

#include <arpa/inet.h>

#include "tunnel/ajustes_red.h"

namespace zanfaro::irc {

bool DireccionPrivada(const std::string& direccion) {
    in_addr a{};
    if (inet_pton(AF_INET, direccion.c_str(), &a) != 1) return false;
    const std::uint32_t v = ntohl(a.s_addr);
    auto en = [v](std::uint32_t red, int bits) {
        // Compares the leading bits in host byte order. For 172.16/12 the shift is 20: 172.20
        // gives 0xAC1 and matches, 172.32 gives 0xAC2 and does not.
        return (v >> (32 - bits)) == (red >> (32 - bits));
    };
    return en(0x0A000000, 8) || en(0xAC100000, 12) || en(0xC0A80000, 16) || en(0x64400000, 10) ||
           en(0x7F000000, 8) || en(0xA9FE0000, 16);
}

bool HaceFaltaTunel(const std::string& direccion, const std::filesystem::path& datos) {
    switch (tunel::LeerAjustesRed(datos).tunel) {
        case tunel::AjustesRed::CuandoTunel::Siempre:
            return true;
        case tunel::AjustesRed::CuandoTunel::Nunca:
            return false;
        case tunel::AjustesRed::CuandoTunel::Auto:
            break;
    }
    return DireccionPrivada(direccion);
}

EnlaceConector::~EnlaceConector() {
    // A tunnel that is not yet carrying a game is no use to anybody once its connector goes.
    if (!resuelto_) proceso_.Detener();
}

bool EnlaceConector::Arrancar(const std::filesystem::path& programa,
                              const std::vector<std::string>& args) {
    if (!proceso_.Arrancar(programa.string(), args)) {
        Falla("no se pudo iniciar " + programa.filename().string());
        return false;
    }
    notificador_ = std::make_unique<QSocketNotifier>(proceso_.Salida(), QSocketNotifier::Read);
    QObject::connect(notificador_.get(), &QSocketNotifier::activated, this, [this] { Leer(); });
    return true;
}

void EnlaceConector::Leer() {
    for (const std::string& linea : proceso_.Lineas()) {
        if (auto a = tunel::LeeAviso(linea)) Atiende(*a);
    }
    // Checked after the lines are handled, so that a route or failure printed just before the
    // program ended counts before the general message.
    if (proceso_.Cerrado()) {
        notificador_.reset();
        if (!resuelto_) Falla("el túnel terminó sin conectar");
    }
}

void EnlaceConector::Atiende(const tunel::AvisoProceso& a) {
    if (const auto* p = std::get_if<tunel::PuertoJuego>(&a)) {
        // Only stored here and handed on with the route, so this notice has to come before it;
        // otherwise listo gets 0.
        puerto_ = p->puerto;
    } else if (const auto* r = std::get_if<tunel::Ruta>(&a)) {
        if (resuelto_) return;
        resuelto_ = true;
        if (avisos_.listo) avisos_.listo(*r, puerto_);
    } else if (const auto* s = std::get_if<tunel::Senal>(&a)) {
        if (avisos_.haciaOtro) avisos_.haciaOtro(tunel::Escribe(*s));
        if (const auto* f = std::get_if<tunel::Fallo>(s)) Falla(f->motivo);
    }
}

void EnlaceConector::DelOtro(const std::string& linea) {
    const auto s = tunel::Lee(linea);
    if (!s || resuelto_) return;
    if (const auto* f = std::get_if<tunel::Fallo>(&*s)) {
        // The other side gave up: so does this one, without telling it again.
        resuelto_ = true;
        // With resuelto_ already set, the end of the program raises no second fallo in Leer.
        proceso_.Detener();
        if (avisos_.fallo) avisos_.fallo(f->motivo);
        return;
    }
    proceso_.Envia(tunel::Escribe(*s));
}

void EnlaceConector::Falla(const std::string& motivo) {
    if (resuelto_) return;
    // Set before the callback, so that a call back into this object finds the matter settled.
    resuelto_ = true;
    if (avisos_.fallo) avisos_.fallo(motivo);
}

void EnlaceConector::Detener() {
    // Goes first so that the end of the output no longer reaches Leer, which would report a
    // deliberate stop as a failure.
    notificador_.reset();
    proceso_.Detener();
}

}  // namespace zanfaro::irc
