// A deal played again through a table of its own, stopping at each decision of one seat with
// the table as that seat saw it then: what the coach needs to ask the strong level what it
// would have done.
#pragma once

#include <functional>
#include <vector>

#include "engine/cjuego.h"
#include "engine/niveles/cartas_bits.h"

namespace analisis {

// One bid of a deal, in bidding order.
struct PujaVista {
    int asiento = -1;
    int puja = 0;
};

// One card of a deal, in play order (the card as its bit index, niveles::IndiceCarta).
struct CartaVista {
    int asiento = -1;
    int carta = niveles::SinCarta;
};

// One deal as a seat saw it: enough to set the table again at each of that seat's decisions.
struct ManoVista {
    int numero = 1;                         // the deal's number in its game, 1..27
    char letra = '1';                       // the kind of deal (a format letter)
    int cartas = 1;                         // cards per seat
    int repartidor = 0;                     // the dealer's seat
    TCarta pinta;                           // the trump card shown; the empty card in an auction
    int triunfo = -1;                       // in an auction, the suit its winner named
    niveles::Mazo manos[NumAsientos] = {};  // the hands as dealt; 0 for a hand not seen
    std::vector<PujaVista> pujas;     // the first (or blind) bids, then a 'T' deal's second bids
    std::vector<CartaVista> jugadas;  // every card played
};

// What the seat was asked at one decision, and its answer.
enum class TipoDecision { Puja, Palo, Carta };
struct Momento {
    TipoDecision tipo = TipoDecision::Puja;
    int palo = -1;       // a bid: the trump suit (-1 in the blind phase of an auction)...
    int total = 0;       // ...the bids so far in its phase...
    int orden = 0;       // ...and the bidding position, as JugadorOrdenador::Puja takes them
    int baza = 0;        // a card: the trick, 1..
    int respuesta = -1;  // the bid, the suit or the card (bit index) the seat gave; -1 when
                         // the record ends with the seat to decide
};

// Called just before each decision of the seat, with the table as it was.
using Visita = std::function<void(const TJuego& juego, const Momento& momento)>;

// Plays the deal again, calling visita before each decision of seat yo, the last one still to
// be made when the record ends at yo's turn (a deal in play). The hands not seen are
// made up of the cards they played and cards yo never saw, so the table holds nothing yo did
// not know. False when the deal does not follow the rules (a bid out of turn or forbidden, a
// card not held or not allowed, a deal cut short): the decisions after that point are not
// visited.
bool Repetir(const ManoVista& mano, int yo, const Visita& visita);

}  // namespace analisis
