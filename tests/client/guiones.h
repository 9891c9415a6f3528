#pragma once
// Server-side pieces of scripts: registration, a deal, the bidding and the
// tricks of a deal whose hands are laid out so that every card is legal.

#include <string>
#include <vector>

#include "comms/server_frames.h"
#include "tests/client/arnes.h"

namespace prueba {

/// Card of seat s at hand slot k in a deal of nc cards: trick k is played in
/// suit k % 4, and seat (4 - k) mod 5 holds its best card.
zanfaro::comms::FrameCard CartaDe(int s, int k, int nc);
/// Winner of trick k of that layout.
int GanadorBaza(int k);
/// The deal frame of that layout, with the trump card given.
mensaje Reparto(int nc, zanfaro::comms::FrameCard pinta = {0, 3});

/// Accept, welcome, the name, an interim roster, the start click and the
/// final roster with the client in seat 0 and this format.
bool Registro(Guion& s, const std::string& nombre, const std::string& formato);
/// Dealer question and answer, then the cards.
bool Repartir(Guion& s, int repartidor, int nc);
/// A bidding phase from seat `primero`: the other seats bid `pujas[seat]`,
/// the client's bid is checked to be `pujas[0]`. No "5PEDIR#" is awaited.
bool Pujas(Guion& s, int primero, const std::vector<int>& pujas);
/// Every trick of the deal from leader `primero`; the client is checked to
/// play slot k in trick k. The last trick ends the deal.
bool Bazas(Guion& s, int primero, int nc);

}  // namespace prueba
