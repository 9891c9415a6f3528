// The record's text: round trips of every kind of content, and what the reader tells of
// cut and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "historial/escritor_historial.h"
#include "historial/formato_historial.h"
#include "tests/historial/partidas_prueba.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

using namespace zanfaro::historial;

namespace {

PartidaRegistrada Sembrada() {
    // The record goes through a real file and comes back in memory, so it outlives the folder. The
    // reading's state is dropped here: a caller that needs the whole game must check the number of
    // deals itself.
    support::TempFolder c;
    int totales[5];
    return LeerFicheroHistorial(prueba::GrabarPartidaSembrada(c.Path(), 7, totales)).partida;
}

}  // namespace

TEST(FormatoHistorial, RoundTrips) {
    struct Caso {
        const char* nombre;
        std::function<void(PartidaRegistrada&)> cambio;
    };
    // Each change is applied to a fresh PartidaCorta, so the cases do not add up.
    const Caso casos[] = {
        {"as written", [](PartidaRegistrada&) {}},
        {"no deal yet", [](PartidaRegistrada& p) { p.manos.clear(); }},
        {"network: only the own hand",
         [](PartidaRegistrada& p) {
             // The record's own seat is 0, so the loop from 1 hides the other four hands: each is
             // marked unknown and emptied together.
             p.en_red = true;
             p.nivel.clear();
             for (int s = 1; s < 5; ++s) {
                 p.manos[0].conocida[s] = false;
                 p.manos[0].manos[s].clear();
             }
         }},
        {"names with blanks, empty and odd bytes",
         [](PartidaRegistrada& p) {
             // Blanks at the start, doubled or inside a name must come back exactly, so the reader
             // cannot split the line freely at blanks.
             p.nombres = {"JOSE MA", "", "Ñoño", "A  B", " X"};
         }},
        {"started part-way",
         [](PartidaRegistrada& p) {
             p.origen = "partida-20270102-101010.zfh mano 5 baza 3";
             p.previos = {-20, 0, 35, 10, 5};
         }},
        {"final scores and sheet",
         [](PartidaRegistrada& p) {
             p.final = std::array<int, 5>{15, -10, 0, 120, -999};
             p.hoja = 41;
         }},
        {"seat kinds",
         [](PartidaRegistrada& p) {
             p.ordohum = {2, 3, 3, 2, 3};
         }},
    };
    for (const Caso& c : casos) {
        PartidaRegistrada p = prueba::PartidaCorta();
        c.cambio(p);
        const Lectura l = LeerHistorial(TextoPartida(p));
        EXPECT_EQ(l.estado, EstadoLectura::Bien) << c.nombre << ": " << l.motivo;
        EXPECT_EQ(l.partida, p) << c.nombre;
    }
    // Every kind of deal (1..8 cards, Indios, 'S', 'O') as the writer left them.
    const PartidaRegistrada s = Sembrada();
    // A seeded record that was itself read back short would still equal its own round trip; the
    // count rules that out.
    ASSERT_EQ(s.manos.size(), 27u);
    const Lectura l = LeerHistorial(TextoPartida(s));
    EXPECT_EQ(l.estado, EstadoLectura::Bien) << l.motivo;
    EXPECT_EQ(l.partida, s);
}

TEST(FormatoHistorial, OverlongFreeTextIsCutNotWrittenUnreadable) {
    PartidaRegistrada p = prueba::PartidaCorta();
    p.origen = std::string(400, 'o');
    p.nombres[3] = std::string(30, 'N');
    p.fecha = std::string(60, '1');
    // The reader refuses a name that is too long, as the damage cases below show, so the writer
    // has to cut: 400 characters of origin come back as 300 and 30 of name as 19. For the date
    // only a readable result is asked.
    const Lectura l = LeerHistorial(TextoPartida(p));
    EXPECT_EQ(l.estado, EstadoLectura::Bien) << l.motivo;
    EXPECT_EQ(l.partida.origen.size(), 300u);
    EXPECT_EQ(l.partida.nombres[3].size(), 19u);
}

TEST(FormatoHistorial, TwoPhaseAuction) {
    // A 'T' deal: blind bids, the winner and trump, then the others bid again.
    PartidaRegistrada p = Sembrada();
    // The format's letter and the deal's own must change together, since the reader takes a deal
    // whose letter differs from the format as damaged. Index 17 is deal 18 in both.
    p.formato[17] = 'T';
    ManoRegistrada& m = p.manos[17];
    ASSERT_EQ(m.tipo, 'S');
    m.tipo = 'T';
    const int ganador = m.ganador_subasta;
    // Counts over the first five bids by index because push_back may move the vector, which would
    // break a range loop, and because the added bids must not be visited. Each seat but the winner
    // gets a bid of 1 in phase 1.
    for (int i = 0; i < 5; ++i)
        if (m.pujas[i].asiento != ganador) m.pujas.push_back({m.pujas[i].asiento, 1, 1});
    p.manos.resize(18);
    const std::string texto = TextoPartida(p);
    EXPECT_NE(texto.find("triunfo "), std::string::npos);
    EXPECT_LT(texto.find("subasta "), texto.find("repuja "));
    const Lectura l = LeerHistorial(texto);
    EXPECT_EQ(l.estado, EstadoLectura::Bien) << l.motivo;
    EXPECT_EQ(l.partida, p);
}

TEST(FormatoHistorial, EveryCutIsToldAndKeepsTheWholeDeals) {
    const PartidaRegistrada p = Sembrada();
    const std::string texto = TextoPartida(p);
    // The offsets where each deal's lines end: a cut keeps exactly the deals before it.
    std::vector<std::size_t> finales;
    // Searching with the newline keeps a longer word that begins with fin from counting as the end
    // of a deal; adding 4 steps past those four characters.
    for (std::size_t i = texto.find("fin\n"); i != std::string::npos;
         i = texto.find("fin\n", i + 1))
        finales.push_back(i + 4);
    for (std::size_t n = 0; n < texto.size(); n += 7) {
        const Lectura l = LeerHistorial(std::string_view(texto).substr(0, n));
        // upper_bound counts the ends at or before n, so a cut right after the closing newline
        // keeps that deal. If the first deal ended at 350, n = 350 would give 1 and n = 343 would
        // give 0.
        const std::size_t enteras =
            std::upper_bound(finales.begin(), finales.end(), n) - finales.begin();
        // A cut must never be taken for damage, wherever it falls, even in the middle of a card or
        // a number.
        ASSERT_NE(l.estado, EstadoLectura::Danada) << "cut at " << n << ": " << l.motivo;
        ASSERT_EQ(l.partida.manos.size(), enteras) << "cut at " << n;
        // Only a cut at a line's end may read as good; half a line must not pass for a whole one,
        // as a number short of its last digit could.
        if (l.estado == EstadoLectura::Bien) {
            ASSERT_TRUE(n == 0 || texto[n - 1] == '\n');
        }
        for (std::size_t k = 0; k < enteras; ++k) ASSERT_EQ(l.partida.manos[k], p.manos[k]);
    }
}

TEST(FormatoHistorial, DamageIsToldAtItsLine) {
    const std::string bueno = TextoPartida(prueba::PartidaCorta());
    struct Caso {
        const char* de;
        const char* a;
        EstadoLectura estado;
    };
    const Caso casos[] = {
        {"zanfaro-historial 1", "zanfaro-historial 2", EstadoLectura::Ajena},
        {"zanfaro-historial 1", "CUADVIR", EstadoLectura::Ajena},
        {"yo 0", "yo 5", EstadoLectura::Danada},
        {"formato 2S", "formato 2Z", EstadoLectura::Danada},
        {"mano 1 2 4", "mano 1 3 4", EstadoLectura::Danada},  // not the format's letter
        {"mano 1 2 4", "mano 0 2 4", EstadoLectura::Danada},
        {"pinta 3C", "pinta 3Q", EstadoLectura::Danada},
        {"cartas 1 2O 5E", "cartas 1 9O 5E", EstadoLectura::Danada},  // a card dealt twice
        {"cartas 1 2O 5E", "cartas 1 2O", EstadoLectura::Danada},
        {"puja 3 0", "puja 3 9", EstadoLectura::Danada},
        {"baza 3\n", "", EstadoLectura::Danada},  // a sixth card before the trick is closed
        {"carta 4 7E", "carta 4 5E", EstadoLectura::Danada},  // not in the seat's hand
        {"baza 3", "baza 7", EstadoLectura::Danada},
        {"hechas 1 0 0 1 0", "hechas 1 0 0 1", EstadoLectura::Danada},
        {"fin", "fim", EstadoLectura::Danada},
        {"asiento 2 2 LUIS", "asiento 2 2 NOMBRE DEMASIADO LARGO", EstadoLectura::Danada},
    };
    for (const Caso& c : casos) {
        std::string t = bueno;
        // The first occurrence is the one altered, and the search fails loudly if PartidaCorta's
        // text no longer holds the line.
        const std::size_t i = t.find(c.de);
        ASSERT_NE(i, std::string::npos) << c.de;
        t.replace(i, std::strlen(c.de), c.a);
        const Lectura l = LeerHistorial(t);
        EXPECT_EQ(l.estado, c.estado) << c.a;
        // The expected line is one more than the newlines before the change; text before i is
        // untouched, so i still holds after the replacement. A fault in the first line has none
        // before it and gives 1. Where a whole line is removed, the line that takes its place is
        // the one to be told.
        EXPECT_EQ(l.linea, 1 + std::count(t.begin(), t.begin() + static_cast<long>(i), '\n'))
            << c.a;
        // PartidaCorta has a single deal, and a fault in the header or inside that deal must leave
        // none, not a half-read one.
        EXPECT_TRUE(l.partida.manos.empty()) << c.a;
        EXPECT_FALSE(DescribirLectura(l).empty());
    }
    // A fault after a whole deal keeps the deal.
    const Lectura l = LeerHistorial(bueno + "mano 2 S 0\n" + "basura\n");
    EXPECT_EQ(l.estado, EstadoLectura::Danada);
    EXPECT_EQ(l.partida.manos.size(), 1u);
    EXPECT_EQ(LeerHistorial("").estado, EstadoLectura::Ajena);
    // The explicit length is needed because a string built from the bare literal would stop at the
    // zero byte after fecha, and the reader would never see it.
    EXPECT_EQ(LeerHistorial(std::string("zanfaro-historial 1\nfecha \0\n", 29)).estado,
              EstadoLectura::Danada);
}

TEST(FormatoHistorial, MissingAndHugeFilesAreNotRecords) {
    support::TempFolder c;
    EXPECT_EQ(LeerFicheroHistorial(c / "no-hay.zfh").estado, EstadoLectura::Ajena);
    // One byte over the limit, the smallest size that exceeds it.
    support::WriteBytes(c / "grande.zfh",
                        std::vector<std::uint8_t>(kTamanoMaximoHistorial + 1, 'a'));
    EXPECT_EQ(LeerFicheroHistorial(c / "grande.zfh").estado, EstadoLectura::Ajena);
}
