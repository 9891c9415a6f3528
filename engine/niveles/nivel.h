// The levels of the computer seats and the one interface every level answers through:
// a bid, a card and, after winning an auction, a trump suit, each from what the seat may
// know of the table.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/cjuego.h"

// How strongly a computer seat plays.
enum class NivelOrdenador {
    Basico,  // the original rules of thumb
    Medio,   // learned trick chances, bids by expected score, cards seen counted
    Fuerte,  // sampled deals played out for every choice
};

inline constexpr NivelOrdenador NivelPorDefecto = NivelOrdenador::Medio;
// The key of the level in the preferences file.
inline constexpr const char* ClaveNivel = "nivel";

// "basico", "medio" or "fuerte" (as the preferences file and the server's option spell
// them); nullopt for anything else.
std::optional<NivelOrdenador> LeerNivel(std::string_view texto);
const char* NombreNivel(NivelOrdenador nivel);

// A computer seat of some level. The answers only read what the seat could see at the table:
// its own hand (never its own card in an Indios deal), the others' cards in an Indios deal,
// the bids so far, the cards played and the trump card where it is shown.
class JugadorOrdenador {
  public:
    virtual ~JugadorOrdenador() = default;
    // The bid of seat quien, one the rules allow: palo is the trump suit (-1 in the blind
    // phase of an auction), total the bids so far in this phase, orden the bidding position
    // (0..4; 5..9 in the second phase of a 'T' deal).
    virtual int Puja(const TJuego& juego, int quien, int palo, int total, int orden) = 0;
    // A legal hand slot for seat quien on the current trick; -1 only for an empty hand.
    virtual int Carta(const TJuego& juego, int quien) = 0;
    // The trump suit 0..3 chosen by quien, the winner of an auction.
    virtual int Palo(const TJuego& juego, int quien) = 0;
};

// A computer seat of the given level.
std::unique_ptr<JugadorOrdenador> CrearJugador(NivelOrdenador nivel);
