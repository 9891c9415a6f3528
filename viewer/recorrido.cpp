/*
 * Walks through a record and builds the table for the step reached. Recorrido holds a position,
 * deal and trick, where trick 0 is the deal before play, and its moves change it only if the
 * target exists. MontarPaso takes such a position and fills the caller's game: names first, then
 * the state before the trick from PonerEnBaza, then the trick's cards, its winner and, at the end
 * of a deal, the scores.
 */
#include "viewer/recorrido.h"

#include <algorithm>

#include "client/ui/fases.h"
#include "historial/reproduccion.h"

namespace zanfaro::visor {

using historial::BazasDeMano;

int Recorrido::Bazas() const {
    return BazasDeMano(p_, pos_.mano);
}

bool Recorrido::Adelante() {
    if (Vacio()) return false;
    if (pos_.baza < Bazas()) {
        ++pos_.baza;
        return true;
    }
    return ManoSiguiente();
}

bool Recorrido::Atras() {
    if (Vacio()) return false;
    if (pos_.baza > 0) {
        --pos_.baza;
        return true;
    }
    if (pos_.mano == 0) return false;
    --pos_.mano;
    // Bazas reads pos_.mano, so the deal has to be changed first.
    pos_.baza = Bazas();
    return true;
}

bool Recorrido::ManoSiguiente() {
    // Also covers an empty record: 0 + 1 is not below 0.
    if (pos_.mano + 1 >= p_.manos.size()) return false;
    pos_ = {pos_.mano + 1, 0};
    return true;
}

bool Recorrido::ManoAnterior() {
    if (Vacio()) return false;
    if (pos_.baza > 0) {
        pos_.baza = 0;
        return true;
    }
    if (pos_.mano == 0) return false;
    pos_ = {pos_.mano - 1, 0};
    return true;
}

void Recorrido::Final() {
    if (Vacio()) return;
    pos_.mano = p_.manos.size() - 1;
    pos_.baza = Bazas();
}

bool Recorrido::Ir(PosicionRepeticion pos) {
    // The deal is checked first, so BazasDeMano is not asked about a deal outside the record.
    if (pos.mano >= p_.manos.size() || pos.baza < 0 || pos.baza > BazasDeMano(p_, pos.mano))
        return false;
    pos_ = pos;
    return true;
}

VistaPaso MontarPaso(const historial::PartidaRegistrada& p, PosicionRepeticion pos, TJuego& j) {
    VistaPaso v;
    j.quenumerosoy = p.yo;
    for (int s = 0; s < NumAsientos; ++s) {
        std::snprintf(j.PJugador[s]->nombre, sizeof j.PJugador[s]->nombre, "%s",
                      p.nombres[s].c_str());
        j.PJugador[s]->ordohum = p.ordohum[s];
    }
    // The step before play uses the state before trick 1, when no card has been played yet.
    const int baza = std::max(pos.baza, 1);
    if (!historial::PonerEnBaza(p, pos.mano, baza, j, &v.motivo)) {
        v.bien = false;
        return v;
    }
    if (pos.baza == 0) {
        j.fase = kFasePujas;
        return v;
    }
    // The trick's cards go to the table as the client shows them, its winner counted.
    const historial::ManoRegistrada& m = p.manos[pos.mano];
    // Plays are stored in one run, five to a trick: trick 3 takes entries 10 to 14. JugarCarta
    // wants a hand slot, so the card is looked up by number and suit.
    for (int i = 0; i < NumAsientos; ++i) {
        const historial::CartaJugada& c =
            m.jugadas[static_cast<std::size_t>((pos.baza - 1) * NumAsientos + i)];
        for (int h = 0; h < HuecosMano; ++h) {
            const TCarta& k = j.PJugador[c.asiento]->carta[h];
            if (k.numero == c.numero && k.palo == c.palo) {
                j.JugarCarta(c.asiento, h);
                break;
            }
        }
    }
    v.ganador = j.GanadorBaza();
    // hechas can be negative, which max turns into 0 before the trick is added.
    if (v.ganador >= 0)
        j.PJugador[v.ganador]->hechas = std::max(j.PJugador[v.ganador]->hechas, 0) + 1;
    v.ultima = pos.baza == BazasDeMano(p, pos.mano);
    // Scoring waits until the last trick has been added to its winner's count.
    if (v.ultima) j.VerGanadores();
    j.fase = kFaseGanadorBaza;
    return v;
}

}  // namespace zanfaro::visor
