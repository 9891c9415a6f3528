/*
 * Builds game records for the history tests in two ways. One is a hand-written deal whose points
 * are replaced by those the engine gives after replaying its tricks. The other plays a whole game
 * from a seed, letting the engine choose bids and cards, and tells a history writer about each
 * step in the order it happens. Engine and writer advance together, so the recorded file can be
 * compared with the engine's own totals.
 */
#include "tests/historial/partidas_prueba.h"

#include "engine/estrategia.h"
#include "historial/escritor_historial.h"
#include "historial/reproduccion.h"

namespace prueba {

using namespace zanfaro::historial;

PartidaRegistrada PartidaCorta() {
    PartidaRegistrada p;
    p.fecha = "2027-01-03 17:26:05";
    p.formato = "2S";
    p.nivel = "medio";
    p.yo = 0;
    p.nombres = {"PEPE", "ANA", "LUIS", "EVA", "JUAN"};
    p.ordohum = {3, 2, 2, 2, 2};
    // Deal 1 is played through the engine so that its points are the rules' own.
    ManoRegistrada m;
    m.numero = 1;
    m.tipo = '2';
    m.repartidor = 4;
    m.pinta_numero = 3;
    m.pinta_palo = PaloCopas;
    m.manos = {ManoCartas{{9, 0}, {1, 1}}, ManoCartas{{2, 0}, {5, 2}}, ManoCartas{{8, 0}, {0, 3}},
               ManoCartas{{4, 1}, {6, 3}}, ManoCartas{{7, 2}, {3, 3}}};
    m.conocida = {true, true, true, true, true};
    m.pujas = {{0, 1, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 1, 0}};
    // Trick 1 led by seat 0 with the ace of Oros; seat 3, void, trumps with the seven of Copas.
    m.jugadas = {{0, 9, 0}, {1, 2, 0}, {2, 8, 0}, {3, 4, 1}, {4, 7, 2},
                 {3, 6, 3}, {4, 3, 3}, {0, 1, 1}, {1, 5, 2}, {2, 0, 3}};
    m.ganadores = {3, 0};
    // Set against the bids 1, 0, 1, 0, 1, only seats 0 and 1 took exactly what they bid.
    m.hechas = {1, 0, 0, 1, 0};
    m.puntos = {15, 10, -5, -5, -5};
    p.manos.push_back(m);
    // The deal must already be in p, because the replay reads it from there. Asking for trick 3 of
    // a two-card deal leaves both tricks played. Deal 1 is index 0 in manos but index 1 in score.
    p.manos[0].puntos = [&] {
        // The rules' own points for the deal above.
        TJuego j(GeneradorFijo(0));
        PonerEnBaza(p, 0, 3, j);
        j.VerGanadores();
        std::array<int, 5> r{};
        for (int s = 0; s < 5; ++s) r[s] = j.PJugador[s]->score[1];
        return r;
    }();
    return p;
}

namespace {

std::array<ManoCartas, NumAsientos> Manos(const TJuego& j) {
    std::array<ManoCartas, NumAsientos> manos;
    for (int s = 0; s < NumAsientos; ++s)
        for (int k = 0; k < j.PJugador[s]->num_cartas(); ++k)
            manos[s].push_back({j.PJugador[s]->carta[k].numero, j.PJugador[s]->carta[k].palo});
    return manos;
}

// One deal with five computer seats, every step told to the writer.
void JugarMano(TJuego& j, EscritorHistorial& e) {
    ++j.num_partida;
    j.Resetear();
    j.AsignarCartas();
    const char letra = j.LetraPartida();
    // In an auction deal the trump is settled by the bidding, so the writer first gets -1 for
    // number and suit, and is told the suit after the bids.
    const bool subasta = letra == 'S' || letra == 'T';
    e.EmpezarMano(j.num_partida, letra, j.repartidor, subasta ? -1 : j.CartaPinta.numero,
                  subasta ? -1 : j.CartaPinta.palo, Manos(j), {true, true, true, true, true});
    PujarManoOrdenador(j);
    for (int i = 0; i < NumAsientos; ++i) {
        const int s = (j.PrimerTirador + i) % NumAsientos;
        e.Puja(s, j.PJugador[s]->pedidas, 0);
    }
    if (subasta) {
        e.Subasta(GanadorSubasta(j));
        e.Triunfo(j.CartaPinta.palo);
    }
    const int nc = j.num_cartas[j.num_partida];
    for (int b = 0; b < nc; ++b) {
        for (int i = 0; i < NumAsientos; ++i) {
            // Worked out afresh for each trick, since the winner of one trick leads the next.
            const int s = (j.PrimerTirador + i) % NumAsientos;
            const int h = ElegirCartaOrdenador(j, s);
            // Copied before the card is played, so that what is recorded does not depend on what
            // JugarCarta does to the hand.
            const TCarta c = j.PJugador[s]->carta[h];
            j.JugarCarta(s, h);
            e.Carta(s, c.numero, c.palo);
        }
        e.Baza(j.CerrarBaza());
    }
    j.VerGanadores();
    std::array<int, 5> hechas{}, puntos{};
    for (int s = 0; s < 5; ++s) {
        hechas[s] = j.PJugador[s]->hechas;
        puntos[s] = j.PJugador[s]->score[j.num_partida];
    }
    e.AcabarMano(hechas, puntos);
    j.repartidor = (j.repartidor + 1) % NumAsientos;
}

}  // namespace

std::filesystem::path GrabarPartidaSembrada(const std::filesystem::path& carpeta,
                                            std::uint64_t semilla, int totales[5]) {
    TJuego j{GeneradorFijo(semilla)};
    PartidaRegistrada cabecera;
    cabecera.fecha = FechaAhora();
    cabecera.formato = "123456788888IIIIISSSSSOOOOO";
    // The 27 deal letters get one character in front and one behind, which makes the length 29.
    j.LeerFormato(("1" + cabecera.formato + "X").c_str(), 29);
    cabecera.nivel = "basico";
    cabecera.nombres = {"YO", "ANA", "LUIS", "EVA", "JUAN"};
    cabecera.ordohum = {3, 2, 2, 2, 2};
    auto e = EscritorHistorial::Crear(carpeta, cabecera);
    if (!e) return {};
    while (j.num_partida < j.UltimaPartida()) JugarMano(j, *e);
    std::array<int, 5> final{};
    // The score entry of the last deal serves as the game total, the same value JugarMano recorded
    // as that deal's points.
    for (int s = 0; s < 5; ++s) final[s] = totales[s] = j.PJugador[s]->score[j.num_partida];
    e->Final(final);
    return e->Fichero();
}

}  // namespace prueba
