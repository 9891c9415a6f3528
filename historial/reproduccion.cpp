/*
 * Replays recorded deals on the engine's TJuego, to reach a given trick or to check a record
 * against the rules. PonerEnBaza sets the table through Repartir and then plays the earlier tricks
 * with JugarBaza; ComprobarMano uses it to play a deal to its end and compares the outcome, and
 * ComprobarPartida does so deal by deal. All progress lives in the caller's TJuego, which is left
 * part-way when a replay fails.
 */
#include "historial/reproduccion.h"

#include <algorithm>

namespace zanfaro::historial {

namespace {

bool Falla(std::string* motivo, const std::string& que) {
    if (motivo) *motivo = que;
    return false;
}

// The format, the deal, the hands, the trump card, the bids and the totals before the deal.
void Repartir(const PartidaRegistrada& p, std::size_t indice, TJuego& j) {
    const ManoRegistrada& m = p.manos[indice];
    // The first letter is doubled so that index n is the letter of deal n: "123" becomes "1123"
    // before the closing FormatoFin.
    const std::string run = p.formato.substr(0, 1) + p.formato + FormatoFin;
    j.LeerFormato(run.data(), run.size());
    j.num_partida = m.numero;
    j.repartidor = m.repartidor;
    j.Resetear();
    // The seat after the dealer leads, wrapping round: with five seats, dealer 4 gives seat 0.
    j.PrimerTirador = j.QuienLeTocaTirar = (m.repartidor + 1) % NumAsientos;
    j.CartaPinta = m.pinta_palo >= 0 ? HacerCarta(m.pinta_numero, m.pinta_palo) : CartaVacia();
    const auto manos = ManosCompletas(m);
    const auto antes = PuntosAntes(p, indice);
    for (int s = 0; s < NumAsientos; ++s) {
        TJugador& t = *j.PJugador[s];
        // Every slot is emptied first, so a short hand leaves no old cards behind it.
        for (auto& c : t.carta) c = j.CartaNula;
        for (std::size_t k = 0; k < manos[s].size() && k < HuecosMano; ++k)
            t.carta[k] = HacerCarta(manos[s][k][0], manos[s][k][1]);
        std::fill(std::begin(t.score), std::end(t.score), 0);
        std::fill(std::begin(t.fallos), std::end(t.fallos), 0);
        // Index n - 1 holds the totals before deal n; ComprobarMano reads those after it at index
        // n.
        t.score[m.numero - 1] = antes[s];
    }
    // The bid that counts is a seat's last one: the second bidding of a 'T' deal replaces it.
    for (const auto& b : m.pujas) j.PJugador[b.asiento]->pedidas = b.pedidas;
}

int Hueco(const TJugador& t, const CartaJugada& c) {
    for (int i = 0; i < HuecosMano; ++i)
        if (t.carta[i].numero == c.numero && t.carta[i].palo == c.palo) return i;
    return -1;
}

// Plays the cards of trick b (0-based) of the deal; false at a card the rules forbid.
bool JugarBaza(const ManoRegistrada& m, int b, TJuego& j, std::string* motivo) {
    const std::string donde =
        "mano " + std::to_string(m.numero) + ", baza " + std::to_string(b + 1);
    for (int i = 0; i < NumAsientos; ++i) {
        const std::size_t k = static_cast<std::size_t>(b * NumAsientos + i);
        if (k >= m.jugadas.size()) return Falla(motivo, donde + ": faltan cartas");
        const CartaJugada& c = m.jugadas[k];
        // With five seats and seat 3 leading, the fifth card (i = 4) belongs to seat 2.
        const int turno = (j.PrimerTirador + i) % NumAsientos;
        if (c.asiento != turno) return Falla(motivo, donde + ": juega quien no le toca");
        const int h = Hueco(*j.PJugador[turno], c);
        // The slot is tested first because -1 must not reach the engine as an index.
        if (h < 0 || !j.PuedeTirar(turno, h) || !j.JugarCarta(turno, h))
            return Falla(motivo, donde + ": carta que no se podía jugar");
    }
    // The engine names the winner by itself, and the recorded one has to agree.
    const int ganador = j.CerrarBaza();
    if (static_cast<std::size_t>(b) >= m.ganadores.size() || m.ganadores[b] != ganador)
        return Falla(motivo, donde + ": otro ganador de la baza");
    return true;
}

}  // namespace

std::array<ManoCartas, NumAsientos> ManosCompletas(const ManoRegistrada& m) {
    std::array<ManoCartas, NumAsientos> manos;
    for (int s = 0; s < NumAsientos; ++s)
        if (m.conocida[s]) manos[s] = m.manos[s];
    // An unknown hand is rebuilt from the cards its seat played, in play order, so it is complete
    // only if the deal was played out.
    for (const auto& c : m.jugadas)
        if (c.asiento >= 0 && c.asiento < NumAsientos && !m.conocida[c.asiento])
            manos[c.asiento].push_back({c.numero, c.palo});
    return manos;
}

std::array<int, NumAsientos> PuntosAntes(const PartidaRegistrada& p, std::size_t indice) {
    // An index equal to the number of deals is valid and gives the totals after the last one.
    if (indice == 0 || indice > p.manos.size()) return p.previos;
    return p.manos[indice - 1].puntos;
}

int BazasDeMano(const PartidaRegistrada& p, std::size_t indice) {
    return indice < p.manos.size() ? CartasDeLetra(p.manos[indice].tipo) : 0;
}

bool PonerEnBaza(const PartidaRegistrada& p, std::size_t indice, int baza, TJuego& j,
                 std::string* motivo) {
    if (indice >= p.manos.size()) return Falla(motivo, "no hay esa mano");
    const ManoRegistrada& m = p.manos[indice];
    // Tricks count from 1, and one past the last means the deal played out: 1 to 6 for five cards.
    if (baza < 1 || baza > BazasDeMano(p, indice) + 1) return Falla(motivo, "no hay esa baza");
    Repartir(p, indice, j);
    // Asking for trick 3 plays tricks 0 and 1 and the one after them stays unplayed.
    for (int b = 0; b + 1 < baza; ++b)
        if (!JugarBaza(m, b, j, motivo)) return false;
    return true;
}

Comprobacion ComprobarMano(const PartidaRegistrada& p, std::size_t indice) {
    Comprobacion r;
    // A fixed generator will do, since Repartir puts the recorded hands on the table.
    TJuego j(GeneradorFijo(0));
    const int bazas = BazasDeMano(p, indice);
    // A bad index is refused in here, before m is taken from the list below.
    if (!PonerEnBaza(p, indice, bazas + 1, j, &r.motivo)) {
        r.bien = false;
        return r;
    }
    const ManoRegistrada& m = p.manos[indice];
    j.VerGanadores();
    for (int s = 0; s < NumAsientos; ++s) {
        const TJugador& t = *j.PJugador[s];
        if (t.hechas != m.hechas[s] || t.score[m.numero] != m.puntos[s]) {
            r.bien = false;
            r.motivo = "mano " + std::to_string(m.numero) + ": los puntos no cuadran";
            return r;
        }
    }
    return r;
}

Comprobacion ComprobarPartida(const PartidaRegistrada& p) {
    // Stops at the first deal that fails; the server's final scores are not compared.
    for (std::size_t i = 0; i < p.manos.size(); ++i)
        if (Comprobacion r = ComprobarMano(p, i); !r.bien) return r;
    return {};
}

}  // namespace zanfaro::historial
