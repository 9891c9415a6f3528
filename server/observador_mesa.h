// Whoever keeps a table's game beyond the table itself (the offline game's saved file).
#pragma once

namespace zanfaro::server {

class Mesa;

// What a table tells as its game goes on. Each call comes from inside the table's step.
class ObservadorMesa {
  public:
    virtual ~ObservadorMesa() = default;
    // A deal has been dealt: its cards are in the table's state.
    virtual void ManoRepartida(const Mesa& mesa) = 0;
    // The final scores went out.
    virtual void PartidaTerminada(const Mesa& mesa) = 0;
    // The person of `asiento` leaves a game under way (its seat still shows the person).
    // True: the table stops where it is, taking no further step, instead of playing on
    // with the computer in that seat.
    virtual bool PersonaSeVa(const Mesa& mesa, int asiento) = 0;
};

}  // namespace zanfaro::server
