// The game state: defaults, the game format, and dealing.
#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/cjuego.h"

namespace {

inline constexpr int LetrasFormatoMax = PartidasMax;  // deals 0..27, as the score rows
inline constexpr int LimiteChat = 8;

}  // namespace

// A result of 0 marks a byte with no card count of its own, which LeerFormato takes as the end of
// the run.
int CartasDeLetra(char letra) {
    if (letra >= '1' && letra <= '8') return letra - '0';
    switch (letra) {
        case FormatoSubasta:
        case FormatoSubastaDoble:
        case FormatoOcho:
        case FormatoFin:
            return 8;
        case FormatoIndios:
            return 1;
        default:
            return 0;
    }
}

TJuego::TJuego() : Pbaraja(std::make_unique<Baraja>()) {
    Iniciar();
}

TJuego::TJuego(Generador31 generador) : Pbaraja(std::make_unique<Baraja>(std::move(generador))) {
    Iniciar();
}

void TJuego::Iniciar() {
    CuadroStatus = std::make_unique<CuadroChat>(LimiteChat);
    for (auto& j : PJugador) j = std::make_unique<TJugador>();
    for (auto& fila : CartasSalidas) std::fill(std::begin(fila), std::end(fila), -1);
    FormatoInicial();
}

void TJuego::FormatoInicial() {
    std::memset(tipopartida, 0, sizeof tipopartida);
    for (int k = 0; k < PartidasMax; ++k) {
        tipopartida[k] = k <= 12   ? FormatoNormal
                         : k <= 17 ? FormatoIndios
                         : k <= 22 ? FormatoSubasta
                                   : FormatoOcho;
        // Deals 0 to 8 get as many cards as their number, 13 to 17 get one, and 9 to 12 and 18 on
        // get eight.
        num_cartas[k] = k <= 8 ? k : (k >= 13 && k <= 17) ? 1 : 8;
    }
    // Not part of the 28 deals: marks where the format ends, like a received one.
    tipopartida[PartidasMax] = FormatoFin;
    num_cartas[PartidasMax] = 8;
}

int TJuego::LeerFormato(const char* run, std::size_t len) {
    int k = 0;
    // A null run leaves k at 0, so the end mark goes on deal 0.
    for (; run && k < LetrasFormatoMax && static_cast<std::size_t>(k) < len; ++k) {
        const char letra = run[k];
        if (letra == FormatoFin) break;
        // A normal deal keeps the card count already in num_cartas, so the result depends on what
        // was set before, such as by FormatoInicial.
        if (letra == FormatoNormal) {
            tipopartida[k] = letra;
            continue;
        }
        // A byte that is no format letter ends the run: reading on would take frame filler
        // as deals of no cards.
        if (CartasDeLetra(letra) == 0) break;
        tipopartida[k] = letra;
        num_cartas[k] = CartasDeLetra(letra);
    }
    // k reaches 28 when every deal has a letter, so both arrays need an entry past the last deal.
    // Three letters fill deals 0 to 2, put the mark at 3 and make UltimaPartida return 2.
    tipopartida[k] = FormatoFin;
    num_cartas[k] = 8;
    std::fill(tipopartida + k + 1, std::end(tipopartida), '\0');
    return k;
}

int TJuego::UltimaPartida() const {
    for (int k = 0; k <= PartidasMax; ++k)
        if (tipopartida[k] == FormatoFin) return k > 0 ? k - 1 : 0;
    return PartidasMax - 1;
}

char TJuego::LetraPartida() const {
    return num_partida >= 0 && num_partida < PartidasMax ? tipopartida[num_partida] : '\0';
}

void TJuego::Resetear() {
    Baza = 1;
    indice = 0;
    NumJugadas = 0;
    for (auto& fila : CartasSalidas) std::fill(std::begin(fila), std::end(fila), -1);
    for (auto& j : PJugador) {
        j->hechas = -1;
        j->pedidas = -1;
    }
    for (int i = 0; i < NumAsientos; ++i) CartasMesa[i] = CartaNula;
    // This is provisional: AsignarCartas moves the lead to the seat after the dealer, so it has to
    // run after this method.
    PrimerTirador = repartidor;
}

void TJuego::AsignarCartas() {
    int j = (repartidor + 1) % NumAsientos;
    QuienLeTocaTirar = PrimerTirador = j;
    Pbaraja->Barajar();
    // Eight cards for five seats use exactly the 40 of the deck, so the clamp keeps the deal loop
    // inside both hand and deck.
    const int nc =
        std::clamp(num_partida >= 0 && num_partida <= PartidasMax ? num_cartas[num_partida] : 0, 0,
                   HuecosMano);
    // The engine deals from scratch; leftovers of an unfinished deal must not stay in a hand.
    for (auto& jugador : PJugador)
        for (auto& c : jugador->carta) c = CartaNula;
    int i = 0;
    for (; i < NumAsientos * nc; ++i) {
        // Cards go round the table one at a time: 0 to 4 fill slot 0 of the five seats, 5 to 9
        // fill slot 1.
        PJugador[j]->carta[i / NumAsientos] = Pbaraja->Carta[i];
        j = (j + 1) % NumAsientos;
    }
    for (auto& jugador : PJugador) jugador->ordenar();
    // With three cards each, i ends at 15 and the first undealt card sets the trump. With eight, i
    // is 40, so card 39 is used, which the dealer also holds.
    CartaPinta = Pbaraja->Carta[i < CartasEnBaraja ? i : CartasEnBaraja - 1];
}
