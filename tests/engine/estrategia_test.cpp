#include "engine/estrategia.h"

#include <gtest/gtest.h>

#include <string>

#include "ayuda.h"

namespace {

enum { O = PaloOros, Co = PaloCopas, E = PaloEspadas, B = PaloBastos };

struct CasoEleccion {
    const char* nombre;
    std::initializer_list<TCarta> mesa;  // led by seat 0; the chooser is seat indice
    std::initializer_list<TCarta> mano;
    int pedidas, hechas;
    int hueco;
};

}  // namespace

TEST(Strategy, ChoosesForItsBid) {
    // The rules leave no choice between winning and losing against the card on top; the
    // choice is which card, with later players still to come or not.
    const CasoEleccion casos[] = {
        {"short, last: cheapest winner",
         {C(4, Co), C(0, Co), C(1, Co), C(2, Co)},
         {C(9, Co), C(6, Co), C(1, E)},
         1,
         0,
         1},
        {"short, others to come: strongest winner",
         {C(4, Co)},
         {C(6, Co), C(9, Co), C(1, Co)},
         1,
         0,
         1},
        {"made, others to come, must win: weakest winner",
         {C(4, Co)},
         {C(9, Co), C(6, Co)},
         1,
         1,
         1},
        {"made, last, must win: strongest",
         {C(4, Co), C(0, Co), C(1, Co), C(2, Co)},
         {C(6, Co), C(9, Co)},
         0,
         0,
         1},
        {"made, void without trumps: strongest discard",
         {C(4, Co)},
         {C(3, B), C(9, E), C(1, E)},
         0,
         -1,
         1},
        {"short, cannot win: weakest", {C(9, Co)}, {C(3, Co), C(1, Co)}, 2, 0, 1},
        {"void, short, last: cheapest trump",
         {C(4, Co), C(1, Co), C(2, Co), C(3, Co)},
         {C(9, O), C(2, O), C(5, E)},
         1,
         0,
         1},
        {"leading while short: strongest", {}, {C(2, Co), C(9, E), C(5, O)}, 1, 0, 2},
        {"leading with the bid made: weakest", {}, {C(2, Co), C(9, E), C(5, O)}, 0, 0, 0},
    };
    for (const auto& c : casos) {
        TJuego juego{GeneradorFijo(1)};
        juego.CartaPinta = C(0, O);
        Mesa(juego, 0, c.mesa);
        const int yo = juego.indice;
        Dar(*juego.PJugador[yo], c.mano);
        juego.PJugador[yo]->pedidas = c.pedidas;
        juego.PJugador[yo]->hechas = c.hechas;
        EXPECT_EQ(ElegirCartaOrdenador(juego, yo), c.hueco) << c.nombre;
    }
}

TEST(Strategy, SpoilsWhenItsOwnBidIsLost) {
    // Seat 1 must beat seat 0's lead either way; with its own bid out of reach it takes the
    // trick hard from a seat that needs it and softly from one that has enough.
    TJuego juego{GeneradorFijo(1)};
    juego.CartaPinta = C(0, O);
    Mesa(juego, 0, {C(4, Co)});
    Dar(*juego.PJugador[1], {C(9, Co), C(6, Co)});
    juego.PJugador[1]->pedidas = 3;
    juego.PJugador[1]->hechas = 0;
    juego.PJugador[0]->pedidas = 1;
    juego.PJugador[0]->hechas = 0;
    EXPECT_EQ(ElegirCartaOrdenador(juego, 1), 0);
    juego.PJugador[0]->hechas = 1;
    EXPECT_EQ(ElegirCartaOrdenador(juego, 1), 1);
    // Over its bid already: every further trick costs, so it sheds.
    juego.PJugador[1]->pedidas = 0;
    juego.PJugador[1]->hechas = 1;
    juego.PJugador[0]->hechas = 0;
    EXPECT_EQ(ElegirCartaOrdenador(juego, 1), 1);
    EXPECT_EQ(ElegirCartaOrdenador(juego, 7), -1);
}

TEST(Strategy, AuctionWinnerIsTheFirstHighestInBiddingOrder) {
    struct Caso {
        int primero;
        int pedidas[5];
        int ganador;
    } casos[] = {
        {0, {1, 3, 2, 3, 0}, 1},     {2, {1, 3, 2, 3, 0}, 3},       {4, {5, 0, 0, 0, 5}, 4},
        {1, {-1, -1, 2, -1, -1}, 2}, {0, {-1, -1, -1, -1, -1}, -1}, {3, {0, 0, 0, 0, 0}, 3},
    };
    for (const auto& c : casos) {
        TJuego juego{GeneradorFijo(1)};
        juego.PrimerTirador = c.primero;
        for (int s = 0; s < 5; ++s) juego.PJugador[s]->pedidas = c.pedidas[s];
        EXPECT_EQ(GanadorSubasta(juego), c.ganador) << c.primero;
    }
}

TEST(Strategy, TrumpChoiceFromTheHand) {
    EXPECT_EQ(ElegirPaloTriunfo(Mano({C(9, O), C(1, E), C(2, E), C(3, B)})), E);
    EXPECT_EQ(ElegirPaloTriunfo(Mano({C(9, Co), C(1, E)})), Co);  // equal counts: the stronger
    EXPECT_EQ(ElegirPaloTriunfo(Mano({})), O);
}

TEST(Strategy, ComputerBidIsAlwaysOneAHumanCouldMake) {
    // The one-trump case of 7 or 8 cards has no forbidden check: here it would bid 2 and
    // make the total 8 as the last bidder.
    const TJugador j =
        Mano({C(2, O), C(9, Co), C(0, Co), C(2, Co), C(3, E), C(4, E), C(5, E), C(6, E)});
    EXPECT_EQ(PujaOrdenador(j, O, 6, 4), 2);
    EXPECT_EQ(PujaOrdenadorPermitida(j, O, 6, 4), 1);
    // "+1" past the hand: a one-card trump hand, last, where 0 is forbidden gives 1 anyway;
    // three to six cards, every suit, forbidden 3 of 3 trumps becomes 4 > 3 cards.
    const TJugador k = Mano({C(6, O), C(7, O), C(8, O)});
    EXPECT_GT(PujaOrdenador(k, O, 0, 4), 3);
    EXPECT_TRUE(PujaPermitida(PujaOrdenadorPermitida(k, O, 0, 4), 3, 0, 4));
    for (uint64_t semilla = 0; semilla < 300; ++semilla) {
        TJuego juego{GeneradorFijo(semilla)};
        juego.num_partida = 1 + static_cast<int>(semilla % 27);
        juego.repartidor = static_cast<int>(semilla % 5);
        juego.Resetear();
        juego.AsignarCartas();
        int total = 0;
        for (int o = 0; o < 5; ++o) {
            const TJugador& s = *juego.PJugador[(juego.PrimerTirador + o) % 5];
            const int p = PujaOrdenadorPermitida(s, juego.CartaPinta.palo, total, o);
            ASSERT_TRUE(PujaPermitida(p, s.num_cartas(), total, o)) << semilla << " " << o;
            total += p;
        }
    }
}

namespace {

// Plays the whole format with five computer seats; checks every deal's bookkeeping.
void JugarFormato(uint64_t semilla, const std::string& formato) {
    TJuego juego{GeneradorFijo(semilla)};
    if (!formato.empty()) juego.LeerFormato(formato.data(), formato.size());
    juego.repartidor = static_cast<int>(semilla % 5);
    int esperado[5] = {};
    while (juego.num_partida < juego.UltimaPartida()) {
        ASSERT_TRUE(JugarManoOrdenador(juego))
            << "seed " << semilla << " deal " << juego.num_partida;
        const int n = juego.num_partida;
        const int nc = juego.num_cartas[n];
        ASSERT_TRUE(juego.CartasCuadran());
        int bazas = 0, pedidas = 0, hicieron = 0;
        for (const auto& j : juego.PJugador) {
            ASSERT_EQ(j->num_cartas(), 0);
            bazas += j->hechas;
            pedidas += j->pedidas;
            hicieron += j->pedidas == j->hechas;
        }
        ASSERT_EQ(bazas, nc);
        if (juego.tipopartida[n] != FormatoSubastaDoble) {
            ASSERT_NE(pedidas, nc) << "last-bidder rule";
        }
        for (int s = 0; s < 5; ++s) {
            const TJugador& j = *juego.PJugador[s];
            esperado[s] += IncrementoPuntos(j.pedidas, j.hechas, juego.CartaPinta.palo == PaloOros,
                                            hicieron == 1);
            ASSERT_EQ(j.score[n], esperado[s]);
        }
    }
    EXPECT_FALSE(JugarManoOrdenador(juego));  // the format is over
}

}  // namespace

TEST(Strategy, WholeGamesAreLegalAndAddUp) {
    for (uint64_t semilla = 0; semilla < 40; ++semilla) {
        JugarFormato(semilla, "");
        JugarFormato(semilla, "N12345678TTTIIISSSOOO");
    }
}
