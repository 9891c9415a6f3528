// The computer's play pinned: the benchmark's signature, and a finer one that follows every
// turn (the rule's verdict on every slot of every seat, the card chosen, the trick's winner).
// A change meant to leave play alone must leave both unchanged; one that changes play on
// purpose updates them here, deliberately.
#include <gtest/gtest.h>

#include <string>

#include "engine/estrategia.h"
#include "tests/bench/firma_motor.h"

namespace {

using firma_motor::Firma;

// What the rules say on the table as it stands: every seat's verdict on every slot, which
// the mask of legal slots must agree with.
void MezclarReglas(const TJuego& juego, Firma& f) {
    for (int s = 0; s < NumAsientos; ++s) {
        const unsigned permitidos = juego.HuecosPermitidos(s);
        for (int h = 0; h < HuecosMano; ++h) {
            const bool puede = juego.PuedeTirar(s, h);
            ASSERT_EQ((permitidos >> h & 1u) != 0, puede) << "seat " << s << " slot " << h;
            f.Mezclar(juego.SePuedeTirarEsa(s, h) * 2 + (puede ? 1 : 0));
        }
    }
}

// Plays the next deal turn by turn, as JugarManoOrdenador does, mixing every step into f.
void JugarManoPasoAPaso(TJuego& juego, Firma& f) {
    ++juego.num_partida;
    juego.Resetear();
    juego.AsignarCartas();
    PujarManoOrdenador(juego);
    for (const auto& j : juego.PJugador) f.Mezclar(j->pedidas);
    for (int t = 0; t < juego.num_cartas[juego.num_partida]; ++t) {
        for (int k = 0; k < NumAsientos; ++k) {
            const int s = (juego.PrimerTirador + k) % NumAsientos;
            MezclarReglas(juego, f);
            const int h = ElegirCartaOrdenador(juego, s);
            f.Mezclar(h);
            ASSERT_TRUE(juego.PuedeTirar(s, h));
            ASSERT_TRUE(juego.JugarCarta(s, h));
        }
        f.Mezclar(juego.CerrarBaza());
    }
    juego.VerGanadores();
    juego.repartidor = (juego.repartidor + 1) % NumAsientos;
}

}  // namespace

TEST(PlaySignature, BenchmarkSignatureIsPinned) {
    const firma_motor::Resultado r = firma_motor::FirmaDeJuego();
    EXPECT_EQ(r.firma, 0x64fde0288c032849ull);
    EXPECT_EQ(r.pujas, 2700);
    EXPECT_EQ(r.hechas, 1521);
}

TEST(PlaySignature, EveryTurnOfEveryDealKindIsPinned) {
    // Every kind of deal, the two-phase auction included, which the built-in format lacks.
    const std::string formato = "N12345678IISSTTOO8888";
    Firma f;
    for (uint64_t semilla = 1; semilla <= 12; ++semilla) {
        TJuego paso{GeneradorFijo(semilla)}, entero{GeneradorFijo(semilla)};
        paso.LeerFormato(formato.data(), formato.size());
        entero.LeerFormato(formato.data(), formato.size());
        while (paso.num_partida < paso.UltimaPartida()) {
            JugarManoPasoAPaso(paso, f);
            ASSERT_TRUE(JugarManoOrdenador(entero));
            // The turn-by-turn copy must be the very play of JugarManoOrdenador.
            for (int s = 0; s < NumAsientos; ++s) {
                ASSERT_EQ(paso.PJugador[s]->pedidas, entero.PJugador[s]->pedidas);
                ASSERT_EQ(paso.PJugador[s]->hechas, entero.PJugador[s]->hechas);
                ASSERT_EQ(paso.PJugador[s]->score[paso.num_partida],
                          entero.PJugador[s]->score[entero.num_partida]);
            }
        }
    }
    EXPECT_EQ(f.h, 0xb22d2934f751efb5ull) << std::hex << f.h;
}
