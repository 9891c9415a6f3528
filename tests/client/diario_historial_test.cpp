// The client's record of its game as the hand flow tells it: offline every hand, in a network
// game only the own one, and either way a record that replays by the rules.
#include "client/diario_historial.h"

#include <gtest/gtest.h>

#include "engine/estrategia.h"
#include "historial/ficheros_historial.h"
#include "historial/formato_historial.h"
#include "historial/reproduccion.h"
#include "tests/support/temp_folder.h"

using namespace zanfaro::historial;

namespace {

// Two deals of format "3S" with five computer seats, every step told to the diary as the
// hand flow tells it; the own seat is 2.
void Jugar(TDiarioHistorial& d) {
    TJuego j{GeneradorFijo(9)};
    j.LeerFormato("33SX", 4);
    j.quenumerosoy = 2;
    for (int s = 0; s < 5; ++s) {
        std::snprintf(j.PJugador[s]->nombre, sizeof j.PJugador[s]->nombre, "J%d", s);
        j.PJugador[s]->ordohum = s == 2 ? 3 : 2;
    }
    while (j.num_partida < j.UltimaPartida()) {
        ++j.num_partida;
        j.Resetear();
        j.AsignarCartas();
        d.ManoRepartida(j);
        PujarManoOrdenador(j);
        for (int i = 0; i < 5; ++i) {
            const int s = (j.PrimerTirador + i) % 5;
            d.Puja(j, s, j.PJugador[s]->pedidas);
        }
        if (j.LetraPartida() == 'S') {
            d.Subasta(j, GanadorSubasta(j));
            d.Triunfo(j, j.CartaPinta.palo);
        }
        for (int b = 0; b < j.num_cartas[j.num_partida]; ++b) {
            for (int i = 0; i < 5; ++i) {
                const int s = (j.PrimerTirador + i) % 5;
                const int h = ElegirCartaOrdenador(j, s);
                d.Carta(j, s, j.PJugador[s]->carta[h]);
                j.JugarCarta(s, h);
            }
            d.Baza(j, j.CerrarBaza());
        }
        j.VerGanadores();
        d.ManoAcabada(j);
        j.repartidor = (j.repartidor + 1) % 5;
    }
    d.PartidaAcabada(j);
}

}  // namespace

TEST(DiarioHistorial, OfflineEveryHandOnTheNetworkOnlyTheOwn) {
    for (const bool enRed : {false, true}) {
        support::TempFolder c;
        TDiarioHistorial d(c.Path(), enRed, enRed ? "" : "fuerte");
        EXPECT_TRUE(d.Fichero().empty());  // nothing before the first deal
        Jugar(d);
        ASSERT_EQ(ListarHistoriales(c.Path()).size(), 1u);
        const Lectura l = LeerFicheroHistorial(d.Fichero());
        ASSERT_EQ(l.estado, EstadoLectura::Bien) << l.motivo;
        const PartidaRegistrada& p = l.partida;
        EXPECT_EQ(p.en_red, enRed);
        EXPECT_EQ(p.nivel, enRed ? "" : "fuerte");
        EXPECT_EQ(p.yo, 2);
        EXPECT_EQ(p.formato, "3S");
        EXPECT_EQ(p.nombres[4], "J4");
        ASSERT_EQ(p.manos.size(), 2u);
        ASSERT_TRUE(p.final);
        EXPECT_EQ(*p.final, p.manos[1].puntos);
        for (const auto& m : p.manos)
            for (int s = 0; s < 5; ++s) EXPECT_EQ(m.conocida[s], !enRed || s == 2) << s;
        EXPECT_GE(p.manos[1].ganador_subasta, 0);
        const Comprobacion r = ComprobarPartida(p);
        EXPECT_TRUE(r.bien) << r.motivo;
    }
}
