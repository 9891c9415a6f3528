/*
 * Turns a point in a recorded offline game into a saved game that can be played on from there, and
 * writes it to disk. The request is checked first, and the record is replayed up to that point on
 * a scratch game. Then the position is filled in: seats, earlier totals, hands, trump card and the
 * moves already made. The finished position is validated once more before it is returned, and a
 * refusal at any stage yields no position and a reason.
 */
#include "viewer/desde_aqui.h"

#include <cstdlib>

#include "base/safe_file.h"
#include "historial/reproduccion.h"

namespace zanfaro::visor {

namespace {

bool Falla(std::string* motivo, const char* que) {
    if (motivo) *motivo = que;
    return false;
}

CartaGuardada Carta(const std::array<int, 2>& c) {
    return {c[0], c[1]};
}

// Totals and missed tricks of every deal before `mano`; deals a record started past count
// as the totals it started from.
void Anteriores(const historial::PartidaRegistrada& p, std::size_t mano, PartidaGuardada& g) {
    const int primera = p.manos.front().numero;
    // Entries must line up with deal numbers: a record that starts at deal 4 gets three filler
    // entries with the starting totals and no misses, then one for each recorded deal before
    // `mano`.
    for (int d = 1; d < primera; ++d) g.hechas.push_back({p.previos, {}});
    for (std::size_t i = 0; i < mano; ++i) {
        const historial::ManoRegistrada& m = p.manos[i];
        PuntosMano h;
        h.puntos = m.puntos;
        std::array<int, NumAsientos> pedidas{};
        // A later bid by the same seat overwrites the earlier one, so the last counts: 3 bid and 1
        // made is 2 missed.
        for (const auto& b : m.pujas) pedidas[b.asiento] = b.pedidas;
        for (int s = 0; s < NumAsientos; ++s) h.fallos[s] = std::abs(pedidas[s] - m.hechas[s]);
        g.hechas.push_back(h);
    }
}

void Movimientos(const historial::ManoRegistrada& m, int baza, PartidaGuardada& g) {
    using T = JugadaGuardada::Tipo;
    bool triunfo = false;
    // Adds the trump choice at most once, and only when an auction had a winner and a suit was
    // set. It goes before the first bid of phase 1, or after all the bids when there is none.
    auto dice_triunfo = [&] {
        if (triunfo || m.ganador_subasta < 0 || m.pinta_palo < 0) return;
        g.movimientos.push_back({T::Triunfo, -1, m.pinta_palo, {}});
        triunfo = true;
    };
    for (const auto& b : m.pujas) {
        if (b.fase == 1) dice_triunfo();
        g.movimientos.push_back({T::Puja, b.asiento, b.pedidas, {}});
    }
    dice_triunfo();
    // `baza` is the trick about to be played, so only the ones before it are copied: none for 1,
    // two full rounds for 3.
    for (int k = 0; k < (baza - 1) * NumAsientos; ++k) {
        const historial::CartaJugada& c = m.jugadas[static_cast<std::size_t>(k)];
        g.movimientos.push_back({T::Carta, c.asiento, -1, {c.numero, c.palo}});
    }
}

}  // namespace

std::optional<PartidaGuardada> PosicionDesde(const historial::PartidaRegistrada& p,
                                             std::size_t mano, int baza, NivelOrdenador nivel,
                                             std::string* motivo) {
    if (p.en_red)
        return Falla(motivo, "una partida en red no guarda todas las manos"), std::nullopt;
    if (mano >= p.manos.size() || baza < 0 || baza > historial::BazasDeMano(p, mano))
        return Falla(motivo, "no hay esa baza"), std::nullopt;
    // The record must hold up to that point by the rules: the server makes its moves again.
    TJuego prueba(GeneradorFijo(0));
    std::string por;
    // Trick 0 is checked as trick 1, the lowest number passed on. The scratch game is discarded;
    // only the verdict and the reason matter.
    if (!historial::PonerEnBaza(p, mano, std::max(baza, 1), prueba, &por)) {
        if (motivo) *motivo = por;
        return std::nullopt;
    }
    const historial::ManoRegistrada& m = p.manos[mano];
    PartidaGuardada g;
    g.formato = p.formato;
    g.nivel = nivel;
    for (int s = 0; s < NumAsientos; ++s) {
        g.asientos[s].nombre = p.nombres[s].empty() ? "JUGADOR" + std::to_string(s) : p.nombres[s];
        g.asientos[s].persona = s == p.yo;
    }
    g.mano = m.numero;
    g.repartidor = m.repartidor;
    Anteriores(p, mano, g);
    const auto manos = historial::ManosCompletas(m);
    for (int s = 0; s < NumAsientos; ++s)
        for (const auto& c : manos[s]) g.cartas[s].push_back(Carta(c));
    // An auction shows no trump card before its winner chooses: the dealer's last card
    // stands for the one turned up, as when all forty cards are dealt.
    g.pinta = m.pinta_palo >= 0 && m.tipo != FormatoSubasta && m.tipo != FormatoSubastaDoble
                  ? CartaGuardada{m.pinta_numero, m.pinta_palo}
                  : Carta(manos[m.repartidor].back());
    // At 0 the deal keeps its hands but gets no moves, so the bidding starts afresh; from 1 on,
    // all the bids are included.
    if (baza >= 1) Movimientos(m, baza, g);
    if (const std::string e = ErrorDePartida(g); !e.empty())
        return Falla(motivo, "la posición no se puede jugar"), std::nullopt;
    return g;
}

bool EscribirPosicion(const std::filesystem::path& carpeta, const PartidaGuardada& posicion) {
    const std::string texto = CodificarPartida(posicion);
    // The bytes are a view into `texto`, which has to outlive this call.
    return ReplaceFile(carpeta / kFicheroPosicion, carpeta / "ZFR4DESDE.~DA",
                       {reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()});
}

std::string TextoOrigen(const std::filesystem::path& registro, int numeroMano, int baza) {
    // Only the file name is kept, without its folder, and the numbers are written as given: deal
    // 3, trick 5 ends in "mano 3 baza 5".
    return registro.filename().string() + " mano " + std::to_string(numeroMano) + " baza " +
           std::to_string(baza);
}

}  // namespace zanfaro::visor
