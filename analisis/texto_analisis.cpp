// The texts of "Análisis".
#include "analisis/texto_analisis.h"

#include <cmath>
#include <cstdio>

namespace analisis {
namespace {

// Words the coach's judgement in Spanish, one Linea at a time. LineasMano goes through the
// decisions in order: a bid or trump choice gets a line with all its options and then one on the
// choice made, a card only the latter. TodasLasOpciones and Eleccion build those lines from Opcion
// for names and Decimal for points. The summaries come from analisis::Resumen, which rounds to
// whole points. These tables are indexed by value and suit index, so their order must match
// ValorDe and PaloDe: value 0 prints "2" and value 9 "As".
constexpr const char* kValores[NumValores] = {"2",    "4",       "5",   "6", "7",
                                              "Sota", "Caballo", "Rey", "3", "As"};
constexpr const char* kPalos[NumPalos] = {"Oros", "Copas", "Espadas", "Bastos"};

std::string TituloMano(const AnalisisMano& m) {
    std::string clase;
    switch (m.letra) {
        case FormatoIndios:
            clase = "indios";
            break;
        case FormatoSubasta:
            clase = "subasta";
            break;
        case FormatoSubastaDoble:
            clase = "subasta doble";
            break;
        case FormatoOcho:
            clase = "8 cartas";
            break;
        default:
            // The letter itself is the count: '5' gives "5 cartas", and '1' is set apart for the
            // singular.
            clase = m.letra == '1' ? "1 carta" : std::string(1, m.letra) + " cartas";
    }
    return "Mano " + std::to_string(m.numero) + " (" + clase + ")";
}

// The name of an option of a decision.
std::string Opcion(TipoDecision tipo, int o) {
    switch (tipo) {
        case TipoDecision::Puja:
            return std::to_string(o);
        case TipoDecision::Palo:
            return o >= 0 && o < NumPalos ? kPalos[o] : "?";
        case TipoDecision::Carta:
            break;
    }
    // Only a card gets here, with o as its bit index; for a bid, o is the number itself.
    return NombreCarta(o);
}

const char* QueSeDecide(const Momento& m) {
    if (m.tipo == TipoDecision::Palo) return "Triunfo";
    if (m.tipo == TipoDecision::Carta) return "Baza";
    // Tested before the suit, because a second bid already has a trump and would otherwise read as
    // a plain "Puja".
    if (m.orden >= NumAsientos) return "Segunda puja";
    return m.palo < 0 ? "Puja a ciegas" : "Puja";
}

// "Puja: 0 → −12,3 · 1 → +8,1 · 2 → +15,0"
std::string TodasLasOpciones(const Decision& d) {
    std::string t = std::string(QueSeDecide(d.momento)) + ":";
    const char* sep = " ";
    // Walks the set bits from the lowest, so bids come out in rising order; r &= r - 1 clears the
    // one just written.
    for (niveles::Mazo r = d.valoracion.opciones; r; r &= r - 1) {
        const int o = niveles::MasBaja(r);
        t += sep + Opcion(d.momento.tipo, o) + " \u2192 " + Decimal(d.valoracion.puntos[o]);
        sep = " \u00b7 ";
    }
    return t;
}

// "Pediste 1 (+8,1); la mejor, 2 (+15,0): −6,9" and the like.
std::string Eleccion(const Decision& d) {
    const Momento& m = d.momento;
    const bool carta = m.tipo == TipoDecision::Carta;
    std::string t = carta ? "Baza " + std::to_string(m.baza) + ": "
                          : (m.tipo == TipoDecision::Palo ? "Elegiste " : "Pediste ");
    t += Opcion(m.tipo, m.respuesta);
    // A forced card was not weighed, so this must return before any points are read.
    if (d.Forzada()) return t + ", la \u00fanica";
    t += " (" + Decimal(d.valoracion.puntos[m.respuesta]) + ")";
    // Compares at the precision shown: a loss of 0.04 rounds to 0 tenths and is worded as the best
    // choice, since the line would otherwise end in a loss of "0,0".
    if (d.mejor == m.respuesta || std::lround(d.perdidos * 10) == 0)
        return t + (m.tipo == TipoDecision::Puja ? ", la mejor"
                    : carta                      ? ", la mejor"
                                                 : ", el mejor");
    const char* mejor = m.tipo == TipoDecision::Palo ? "el mejor" : "la mejor";
    // The loss is negated to read as points given away: 6.9 becomes "−6,9".
    return t + "; " + mejor + ", " + Opcion(m.tipo, d.mejor) + " (" +
           Decimal(d.valoracion.puntos[d.mejor]) + "): " + Decimal(-d.perdidos);
}

}  // namespace

std::string NombreCarta(int carta) {
    // Keeps SinCarta and other values outside the deck away from the name tables.
    if (carta < 0 || carta >= CartasEnBaraja) return "?";
    return std::string(kValores[niveles::ValorDe(carta)]) + " de " + kPalos[niveles::PaloDe(carta)];
}

std::string Decimal(double puntos) {
    // Rounds once to whole tenths and splits that integer, so a carry reaches the units: 9.96
    // gives 100 and prints "+10,0". −12.34 gives −123, whose absolute value splits into 12 and 3.
    const long decimas = std::lround(puntos * 10);
    char texto[32];
    std::snprintf(texto, sizeof texto, "%ld,%ld", std::labs(decimas) / 10, std::labs(decimas) % 10);
    // Zero tenths carry no sign, even when the value was slightly negative.
    if (decimas == 0) return texto;
    return (decimas < 0 ? "\u2212" : "+") + std::string(texto);
}

std::vector<Linea> LineasMano(const AnalisisMano& mano) {
    std::vector<Linea> lineas{{Linea::Titulo, TituloMano(mano)}};
    for (const Decision& d : mano.decisiones) {
        if (d.momento.tipo != TipoDecision::Carta)
            lineas.push_back({Linea::Detalle, TodasLasOpciones(d)});
        lineas.push_back({Linea::Detalle, Eleccion(d)});
    }
    // Placed after the decisions reached, to show where the replay broke off.
    if (!mano.completa)
        lineas.push_back({Linea::Detalle, "El registro de esta mano se interrumpe aqu\u00ed."});
    lineas.push_back(
        {Linea::Resumen, analisis::Resumen("esta mano", mano.perdidosPuja, mano.perdidosJuego)});
    return lineas;
}

// Adds the unrounded losses and rounds once at the end, so the total may differ from the sum of
// the deals' lines: two deals losing 0.4 each show 0 apiece but −1 here. With no deals both
// figures are 0.
Linea LineaPartida(const std::vector<AnalisisMano>& manos) {
    double puja = 0, juego = 0;
    for (const AnalisisMano& m : manos) {
        puja += m.perdidosPuja;
        juego += m.perdidosJuego;
    }
    return {Linea::Resumen, analisis::Resumen("esta partida", puja, juego)};
}

}  // namespace analisis
