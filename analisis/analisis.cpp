// The coach's judgement of a deal: each decision of the player weighed by the strong level.
#include "analisis/analisis.h"

#include <cmath>
#include <limits>

namespace analisis {
namespace {

// Puts a figure on a seat's decisions by replaying the deal and asking the strong level at each
// stop. Repetir drives the work: it rebuilds the table and calls back a lambda with the TJuego and
// the Momento, and the lambda picks the moments it wants. AnalizarMano takes the answered ones,
// PuntosEsperados the first bid and Pista the one still without an answer. Results collect in
// locals captured by reference, so nothing is kept between calls.
niveles::Valoracion Valorar(const TJuego& juego, int yo, const Momento& m,
                            const niveles::ParametrosFuerte& p) {
    switch (m.tipo) {
        case TipoDecision::Puja:
            return niveles::ValorarPuja(juego, yo, m.palo, m.total, m.orden, p);
        case TipoDecision::Palo:
            return niveles::ValorarPalo(juego, yo, p);
        case TipoDecision::Carta:
            break;
    }
    return niveles::ValorarCarta(juego, yo, p);
}

// A card with no other legal one is not weighed: there was nothing to choose.
bool CartaForzada(const TJuego& juego, int yo) {
    const niveles::ManoBits m = niveles::DesdeJuego(juego);
    return niveles::Cuenta(niveles::Legales(m.mano[yo], m.baza, m.triunfo)) == 1;
}

// "−7", "0" or "+2": whole points with a true minus sign.
std::string Puntos(double v) {
    // Rounding comes before the sign is chosen, so a small loss prints as a bare 0: −0.4 gives
    // "0", while −6.9 gives "−7".
    const long n = std::lround(v);
    if (n == 0) return "0";
    return (n < 0 ? "\u2212" : "+") + std::to_string(std::labs(n));
}

}  // namespace

niveles::ParametrosFuerte ParametrosAnalisis() {
    niveles::ParametrosFuerte p;
    // With an infinite budget the time limit cannot cut the sampling short, which keeps the
    // figures repeatable.
    p.presupuestoMs = std::numeric_limits<double>::infinity();
    return p;
}

Decision JuzgarDecision(const TJuego& juego, int yo, const Momento& m,
                        const niveles::ParametrosFuerte& p) {
    Decision d;
    d.momento = m;
    // Leaving valoracion unfilled here is what makes Forzada() true later; the card played counts
    // as the best and perdidos stays 0.
    if (m.tipo == TipoDecision::Carta && CartaForzada(juego, yo)) {
        d.mejor = m.respuesta;
        return d;
    }
    d.valoracion = Valorar(juego, yo, m, p);
    d.mejor = d.valoracion.Mejor();
    // The answer must be among the weighed options before its points are read; otherwise perdidos
    // stays 0. With 15.0 for the best and 8.1 for the answer, 6.9 are lost.
    if (d.mejor >= 0 && (d.valoracion.opciones & niveles::BitDe(m.respuesta)))
        d.perdidos = d.valoracion.puntos[d.mejor] - d.valoracion.puntos[m.respuesta];
    return d;
}

AnalisisMano AnalizarMano(const ManoVista& mano, int yo, const niveles::ParametrosFuerte& p) {
    AnalisisMano a;
    a.numero = mano.numero;
    a.letra = mano.letra;
    a.completa = Repetir(mano, yo, [&](const TJuego& juego, const Momento& m) {
        // A pending decision has respuesta −1, which JuzgarDecision would use as a bit and an
        // array index.
        if (m.respuesta < 0) return;
        Decision d = JuzgarDecision(juego, yo, m, p);
        (m.tipo == TipoDecision::Carta ? a.perdidosJuego : a.perdidosPuja) += d.perdidos;
        a.decisiones.push_back(std::move(d));
    });
    return a;
}

double PuntosEsperados(const ManoVista& mano, int yo, const niveles::ParametrosFuerte& p) {
    double esperados = std::numeric_limits<double>::quiet_NaN();
    bool hecho = false;
    Repetir(mano, yo, [&](const TJuego& juego, const Momento& m) {
        // Repetir cannot be stopped from the callback, so hecho makes the later visits return at
        // once.
        if (hecho || m.tipo != TipoDecision::Puja) return;
        hecho = true;
        const niveles::Valoracion v = Valorar(juego, yo, m, p);
        if (v.Mejor() >= 0) esperados = v.puntos[v.Mejor()];
    });
    return esperados;
}

std::optional<Momento> Pista(const ManoVista& enCurso, int yo, const niveles::ParametrosFuerte& p) {
    std::optional<Momento> pista;
    Repetir(enCurso, yo, [&](const TJuego& juego, const Momento& m) {
        if (m.respuesta >= 0) return;
        niveles::JugadorFuerte fuerte(p);
        Momento r = m;
        switch (m.tipo) {
            case TipoDecision::Puja:
                r.respuesta = fuerte.Puja(juego, yo, m.palo, m.total, m.orden);
                break;
            case TipoDecision::Palo:
                r.respuesta = fuerte.Palo(juego, yo);
                break;
            case TipoDecision::Carta: {
                const int hueco = fuerte.Carta(juego, yo);
                // No slot chosen leaves pista empty, so the caller gets nullopt.
                if (hueco < 0) return;
                // fuerte answers with a slot of the hand; Momento carries cards as bit indexes,
                // hence the conversion.
                r.respuesta = niveles::CartaDe(juego.PJugador[yo]->carta[hueco]);
                break;
            }
        }
        pista = r;
    });
    return pista;
}

std::string Resumen(const char* quien, double perdidosPuja, double perdidosJuego) {
    return std::string(quien) + ": " + Puntos(-perdidosPuja) + " en la puja, " +
           Puntos(-perdidosJuego) + " en el juego";
}

}  // namespace analisis
