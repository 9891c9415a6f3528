// Reading the play for what it tells of the hands, and dealing the hidden cards.
#include "engine/niveles/muestreo.h"

#include <algorithm>

namespace niveles {
namespace {

constexpr int Sobrantes = NumAsientos;  // the undealt cards, as one more "seat"
// After this many failed shuffles, the next attempt ignores the prohibited cards and is accepted,
// so the dealing loop always ends.
constexpr int IntentosEstrictos = 8;

bool EsSubasta(char letra) {
    return letra == FormatoSubasta || letra == FormatoSubastaDoble;
}

// What playing c on the trick b says of the seat's hand, by the rules it had to follow.
Mazo QueNoTiene(const BazaBits& b, int c, int triunfo) {
    // The leader may play anything, so a lead tells nothing.
    if (b.n == 0) return 0;
    const int salida = b.Salida();
    const Mazo encima = PorEncima(b.Mejor());
    // Following suit without beating the best card of an uncut trick shows the seat holds nothing
    // above it; once the trick is cut, a low card of the led suit shows nothing.
    if (PaloDe(c) == salida) return !b.fallado && !(BitDe(c) & encima) ? encima : 0;
    Mazo no = MascaraPalo(salida);
    if (b.fallado) {
        if (!(BitDe(c) & encima)) no |= encima;
    } else if (PaloDe(c) != triunfo) {
        // Neither following nor trumping an uncut trick rules out both suits.
        no |= MascaraPalo(triunfo);
    }
    return no;
}

}  // namespace

Conocimiento LeerConocimiento(const TJuego& juego, int yo) {
    Conocimiento k;
    k.yo = yo;
    const int triunfo = juego.CartaPinta.palo;
    Mazo vistas = ManoDe(*juego.PJugador[yo]);
    BazaBits b;
    for (int i = 0; i < juego.NumJugadas; ++i) {
        if (i % NumAsientos == 0) b = BazaBits{};
        const Jugada& j = juego.Jugadas[i];
        const int c = IndiceCarta(j.palo, j.numero);
        // Read before Echar adds c, since the play is judged against the trick the seat faced.
        // What a seat lacked then it still lacks, so the masks only grow.
        k.prohibidas[j.asiento] |= QueNoTiene(b, c, triunfo);
        Echar(b, c, triunfo);
        vistas |= BitDe(c);
    }
    for (int s = 0; s < NumAsientos; ++s)
        k.cuantas[s] = s == yo ? 0 : Cuenta(ManoDe(*juego.PJugador[s]));
    const int n = juego.num_cartas[juego.num_partida];
    const int pinta = CartaDe(juego.CartaPinta);
    if (!EsSubasta(juego.LetraPartida()) && pinta != SinCarta && !(vistas & BitDe(pinta))) {
        // The trump card is shown: the dealer's last card of a full deal, else one undealt.
        if (n >= HuecosMano && juego.repartidor != yo) {
            k.forzada = pinta;
            k.duenoForzada = juego.repartidor;
        }
        // Out of the free cards in either case, so that Repartir cannot deal it to a seat at
        // random.
        vistas |= BitDe(pinta);
    }
    k.libres = MazoCompleto & ~vistas;
    return k;
}

void Repartir(const Conocimiento& k, Azar& azar, Mazo manos[NumAsientos]) {
    int cartas[CartasEnBaraja], n = 0;
    for (Mazo r = k.libres; r; r &= r - 1) cartas[n++] = MasBaja(r);
    int capacidad[NumAsientos + 1];
    for (int intento = 0;; ++intento) {
        const bool estricto = intento < IntentosEstrictos;
        int total = 0;
        for (int s = 0; s < NumAsientos; ++s) {
            capacidad[s] = s == k.yo ? 0 : k.cuantas[s];
            if (s != k.yo) manos[s] = 0;
        }
        if (k.forzada != SinCarta) {
            manos[k.duenoForzada] = BitDe(k.forzada);
            // The forced card takes one of its owner's places.
            --capacidad[k.duenoForzada];
        }
        for (int s = 0; s < NumAsientos; ++s) total += capacidad[s];
        capacidad[Sobrantes] = std::max(n - total, 0);
        // Ties in the stable sort below keep this shuffled order, so equally constrained cards
        // still come in random order.
        for (int i = n - 1; i > 0; --i) std::swap(cartas[i], cartas[azar.Hasta(i + 1)]);
        // The most constrained cards first: those few seats may hold.
        int posibles[CartasEnBaraja];
        for (int i = 0; i < n; ++i) {
            int p = capacidad[Sobrantes] > 0;
            for (int s = 0; s < NumAsientos; ++s)
                p += capacidad[s] > 0 && !(estricto && (k.prohibidas[s] & BitDe(cartas[i])));
            posibles[i] = p;
        }
        int orden[CartasEnBaraja];
        for (int i = 0; i < n; ++i) orden[i] = i;
        std::stable_sort(orden, orden + n, [&](int a, int b) { return posibles[a] < posibles[b]; });
        bool bien = true;
        for (int i = 0; i < n && bien; ++i) {
            const int c = cartas[orden[i]];
            int peso = 0;
            for (int s = 0; s <= Sobrantes; ++s)
                if (s == Sobrantes || !(estricto && (k.prohibidas[s] & BitDe(c))))
                    peso += capacidad[s];
            // Every seat that may hold c is full and no undealt place is left: drop this attempt
            // and reshuffle.
            if (peso == 0) {
                bien = false;
                break;
            }
            // Picks a holder in proportion to its free places: with 3, 0 and 2 free, x runs 0 to
            // 4; x = 3 passes the first, becomes 0, fails 0 < 0 on the second and lands on the
            // third. Seat yo has no places, so it is never picked.
            int x = static_cast<int>(azar.Hasta(static_cast<uint32_t>(peso)));
            for (int s = 0; s <= Sobrantes; ++s) {
                // Sobrantes is tested first because prohibidas has no entry for it.
                if (s != Sobrantes && estricto && (k.prohibidas[s] & BitDe(c))) continue;
                if (x < capacidad[s]) {
                    if (s != Sobrantes) manos[s] |= BitDe(c);
                    --capacidad[s];
                    break;
                }
                x -= capacidad[s];
            }
        }
        if (bien || !estricto) return;
    }
}

}  // namespace niveles
