// From the game record's deal to the coach's view of it.
#include "analisis/desde_historial.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analisis {
namespace {

using zanfaro::historial::ManoRegistrada;

// Turns a recorded deal into the ManoVista that the replay reads, then hands it to the coach for
// the record's own player. VistaDeMano does the conversion, and the two functions after it only
// check the deal's index and pass the view on.
bool EsSubasta(char letra) {
    return letra == FormatoSubasta || letra == FormatoSubastaDoble;
}

// Numbers outside the deck become SinCarta, so the index is computed only from a valid suit and
// value.
int Carta(int numero, int palo) {
    if (numero < 0 || numero >= NumValores || palo < 0 || palo >= NumPalos)
        return niveles::SinCarta;
    return niveles::IndiceCarta(palo, numero);
}

// Cards per seat: the letter's, or for a letter that does not say, the longest hand seen.
int CartasDe(const ManoRegistrada& m) {
    // When the letter gives no count and no hand is known, the result is 0, which Repetir rejects
    // as a deal without cards.
    if (const int n = CartasDeLetra(m.tipo); n > 0) return n;
    std::size_t n = 0;
    for (int s = 0; s < NumAsientos; ++s)
        if (m.conocida[s]) n = std::max(n, m.manos[s].size());
    return static_cast<int>(n);
}

}  // namespace

ManoVista VistaDeMano(const ManoRegistrada& m) {
    ManoVista v;
    v.numero = m.numero;
    v.letra = m.tipo;
    v.cartas = CartasDe(m);
    v.repartidor = m.repartidor;
    // pinta_palo has two readings: in an auction it is the suit the winner named and pinta stays
    // empty; otherwise it is the suit of the shown card and triunfo stays −1.
    if (EsSubasta(m.tipo)) {
        v.triunfo = m.pinta_palo;
    } else {
        v.pinta.numero = m.pinta_numero;
        v.pinta.palo = m.pinta_palo;
    }
    for (int s = 0; s < NumAsientos; ++s) {
        // A hand not known keeps an empty mask, the sign for the replay to make one up.
        if (!m.conocida[s]) continue;
        for (const auto& c : m.manos[s])
            if (const int b = Carta(c[0], c[1]); b != niveles::SinCarta)
                v.manos[s] |= niveles::BitDe(b);
    }
    for (const auto& p : m.pujas) v.pujas.push_back({p.asiento, p.pedidas});
    // An unreadable card is kept as SinCarta and not dropped, because the replay matches plays to
    // seats by their position in the list.
    for (const auto& c : m.jugadas) v.jugadas.push_back({c.asiento, Carta(c.numero, c.palo)});
    return v;
}

AnalisisMano AnalizarManoRegistrada(const zanfaro::historial::PartidaRegistrada& partida,
                                    std::size_t indice) {
    if (indice >= partida.manos.size()) return {};
    return AnalizarMano(VistaDeMano(partida.manos[indice]), partida.yo);
}

double PuntosEsperadosEnMano(const zanfaro::historial::PartidaRegistrada& partida,
                             std::size_t indice) {
    if (indice >= partida.manos.size()) return std::numeric_limits<double>::quiet_NaN();
    return PuntosEsperados(VistaDeMano(partida.manos[indice]), partida.yo);
}

}  // namespace analisis
