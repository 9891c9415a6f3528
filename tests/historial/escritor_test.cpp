// The writer: a record on disk deal by deal, a new file per game, and nothing of the deal in
// play until it ends.
#include <gtest/gtest.h>

#include "historial/escritor_historial.h"
#include "historial/ficheros_historial.h"
#include "historial/formato_historial.h"
#include "tests/historial/partidas_prueba.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

using namespace zanfaro::historial;

namespace {

void Contar(EscritorHistorial& e, const ManoRegistrada& m) {
    e.EmpezarMano(m.numero, m.tipo, m.repartidor, m.pinta_numero, m.pinta_palo, m.manos,
                  m.conocida);
    for (const auto& p : m.pujas) e.Puja(p.asiento, p.pedidas, p.fase);
    for (std::size_t k = 0; k < m.jugadas.size(); ++k) {
        e.Carta(m.jugadas[k].asiento, m.jugadas[k].numero, m.jugadas[k].palo);
        if (k % 5 == 4) e.Baza(m.ganadores[k / 5]);
    }
}

}  // namespace

TEST(EscritorHistorial, WritesDealByDealAndOnlyWholeDeals) {
    support::TempFolder c;
    const PartidaRegistrada p = prueba::PartidaCorta();
    auto e = EscritorHistorial::Crear(c.Path(), p);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Fichero().parent_path(), c.Path());
    EXPECT_EQ(LeerFicheroHistorial(e->Fichero()).estado, EstadoLectura::Bien);

    Contar(*e, p.manos[0]);
    // Until the deal ends nothing of it is on disk: a crash now loses only this deal.
    EXPECT_TRUE(LeerFicheroHistorial(e->Fichero()).partida.manos.empty());
    ASSERT_TRUE(e->AcabarMano(p.manos[0].hechas, p.manos[0].puntos));
    Lectura l = LeerFicheroHistorial(e->Fichero());
    ASSERT_EQ(l.estado, EstadoLectura::Bien) << l.motivo;
    EXPECT_EQ(l.partida, p);

    // A deal whose cards came twice keeps only the second dealing.
    ManoRegistrada otra = p.manos[0];
    otra.numero = 2;
    otra.tipo = 'S';
    Contar(*e, p.manos[0]);
    e->EmpezarMano(2, 'S', 0, -1, -1, otra.manos, otra.conocida);
    EXPECT_TRUE(e->ManoEnCurso()->jugadas.empty());

    ASSERT_TRUE(e->Final({1, 2, 3, 4, 5}));
    EXPECT_FALSE(e->AcabarMano({}, {}));  // the game is over: the open deal is dropped
    EXPECT_TRUE(e->Hoja(3));
    EXPECT_FALSE(e->Hoja(4));
    l = LeerFicheroHistorial(e->Fichero());
    ASSERT_EQ(l.estado, EstadoLectura::Bien) << l.motivo;
    EXPECT_EQ(l.partida.manos.size(), 1u);
    EXPECT_EQ(l.partida.final, (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(l.partida.hoja, 3);
}

TEST(EscritorHistorial, EachGameGetsAFileOfItsOwn) {
    support::TempFolder c;
    auto a = EscritorHistorial::Crear(c.Path(), prueba::PartidaCorta());
    auto b = EscritorHistorial::Crear(c.Path(), prueba::PartidaCorta());
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Fichero(), b->Fichero());
    support::WriteBytes(c / "CUADVIR.ZFR", {0, 0, 0, 0});
    support::WriteBytes(c / "partida-otra.txt", {});
    const auto lista = ListarHistoriales(c.Path());
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0], std::min(a->Fichero(), b->Fichero()));
    EXPECT_FALSE(EscritorHistorial::Crear(c / "no-existe", prueba::PartidaCorta()));
}

TEST(EscritorHistorial, FindsItsScoreSheet) {
    PartidaRegistrada p = prueba::PartidaCorta();
    p.final = p.manos[0].puntos;
    HojaVirtual h;
    const char* nombres[5];
    for (int s = 0; s < 5; ++s) nombres[s] = p.nombres[s].c_str();
    h.CopiarNombre(nombres);
    h.tipo[0] = '1';
    h.tipo[1] = '2';
    h.tipo[2] = 'S';
    h.tipo[3] = 'X';
    for (int s = 0; s < 5; ++s) h.score[s][1] = p.manos[0].puntos[s];
    support::TempFolder c;
    CuadernoVirtual cv(c.Path());
    HojaVirtual otra = h;
    otra.score[2][1] += 5;
    cv.InsertarAlFinal(h);
    cv.InsertarAlFinal(otra);
    cv.InsertarAlFinal(h);
    cv.Cargarlo();
    EXPECT_EQ(BuscarHoja(cv, p), 2);  // the last one that corresponds
    p.hoja = 0;
    EXPECT_EQ(BuscarHoja(cv, p), 0);  // the one it names
    p.hoja = 1;
    EXPECT_EQ(BuscarHoja(cv, p), 2);  // named, but another game's
    p.yo = 1;
    EXPECT_EQ(BuscarHoja(cv, p), -1);
}
