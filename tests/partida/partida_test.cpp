/*
 * Checks that a saved game survives being written as text and read back, and that a text with
 * anything wrong in it is refused as a whole. One game stopped in the middle of a deal serves as
 * the model. The refusal cases edit its text and mostly renew the checksum, so that the contents
 * are judged and not just the sum. The last tests cover the file in its folder, from saving and
 * damage to setting aside and ownership by one game at a time, and the checksum itself.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "partida/crc32.h"
#include "partida/fichero_partida.h"
#include "partida/partida_guardada.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace zanfaro;
using Tipo = JugadaGuardada::Tipo;

// Deal 3 of "12T" (a 'T' deal of eight cards): every card dealt, both bidding rounds, the
// trump suit and the first trick and a half played.
PartidaGuardada EnMedioDeUnaT() {
    PartidaGuardada g;
    g.formato = "12T";
    g.nivel = NivelOrdenador::Fuerte;
    const char* nombres[] = {"JUAN", "PEPE", "ANA", "LUIS", "EVA P"};
    // Seat 0 is the one human. The name with a space in it checks that a name is read to the end
    // of its line.
    for (int s = 0; s < NumAsientos; ++s) g.asientos[s] = {nombres[s], s == 0};
    // Deal 3 is under way, so hechas must hold exactly the two deals before it.
    g.mano = 3;
    g.repartidor = 4;
    g.hechas = {{{15, -5, 20, 0, 10}, {0, 1, 0, 2, 0}}, {{30, -10, 20, 15, 25}, {0, 1, 1, 0, 0}}};
    // Seat s holds suit s % 4, values 0..7 (seat 4 the other Oros: values 8, 9 and the Copas).
    for (int s = 0; s < 4; ++s)
        for (int v = 0; v < 8; ++v) g.cartas[s].push_back({v, s});
    g.cartas[4] = {{8, 0}, {9, 0}, {8, 1}, {9, 1}, {8, 2}, {9, 2}, {8, 3}, {9, 3}};
    // The card shown is also the last one in the dealer's hand.
    g.pinta = CartaGuardada{9, 3};
    // Both rounds have five bids of one. The trump suit comes between them, chosen by no seat,
    // hence the -1.
    for (int fase = 0; fase < 2; ++fase) {
        for (int k = 0; k < NumAsientos; ++k) g.movimientos.push_back({Tipo::Puja, k, 1, {}});
        if (fase == 0) g.movimientos.push_back({Tipo::Triunfo, -1, 2, {}});
    }
    // Seat 0 leads (the dealer is 4) and Espadas are trumps: seat 2 trumps the Oros led with
    // the seven, seat 4 over-trumps with the ace and leads the next trick.
    const CartaGuardada primera[] = {{0, 0}, {0, 1}, {4, 2}, {0, 3}, {9, 2}};
    // The index serves as both seat and playing order, which holds because seat 0 leads this
    // trick.
    for (int s = 0; s < NumAsientos; ++s) g.movimientos.push_back({Tipo::Carta, s, -1, primera[s]});
    g.movimientos.push_back({Tipo::Carta, 4, -1, {9, 0}});  // the winner leads the next trick
    return g;
}

// The text with its checksum line made right again after an edit.
std::string Resumar(std::string texto) {
    // The sum covers all that comes before its own line. The text must contain such a line, since
    // the position found is used without a check.
    const std::size_t ultima = texto.rfind("suma ");
    texto.resize(ultima);
    char suma[32];
    std::snprintf(suma, sizeof suma, "suma %08x\n", static_cast<unsigned>(Crc32(texto)));
    return texto + suma;
}

// Changes the first match only. A pattern that is not found fails the test, so a case cannot end
// up trying the unedited text unnoticed.
std::string Cambiar(std::string texto, const std::string& de, const std::string& a) {
    const std::size_t i = texto.find(de);
    EXPECT_NE(i, std::string::npos) << de;
    if (i != std::string::npos) texto.replace(i, de.size(), a);
    return texto;
}

TEST(PartidaGuardada, AGameInTheMiddleOfADealComesBackWhole) {
    const PartidaGuardada g = EnMedioDeUnaT();
    ASSERT_EQ(ErrorDePartida(g), "");
    const std::string texto = CodificarPartida(g);
    // The text itself is checked too, because a writer and a reader that shared a mistake would
    // still agree with each other.
    EXPECT_NE(texto.find("asiento 4 ordenador EVA P\n"), std::string::npos);
    EXPECT_NE(texto.find("hecha 2 30 -10 20 15 25 0 1 1 0 0\n"), std::string::npos);
    const LecturaPartida l = DecodificarPartida(texto);
    ASSERT_EQ(l.estado, LecturaPartida::Estado::Correcta) << l.motivo;
    EXPECT_EQ(l.partida, g);

    // Between deals there are no cards, no card shown and no moves, but the deal number and the
    // past scores remain.
    PartidaGuardada sinRepartir = g;
    sinRepartir.cartas = {};
    sinRepartir.pinta.reset();
    sinRepartir.movimientos.clear();
    const LecturaPartida s = DecodificarPartida(CodificarPartida(sinRepartir));
    ASSERT_EQ(s.estado, LecturaPartida::Estado::Correcta) << s.motivo;
    EXPECT_EQ(s.partida, sinRepartir);
}

TEST(PartidaGuardada, AnythingWrongRefusesTheWholeFile) {
    const std::string bueno = CodificarPartida(EnMedioDeUnaT());
    struct Caso {
        const char* que;
        std::string texto;
    };
    // The first four texts keep a wrong sum or have none. The others are summed again, so the
    // rules of the game or of the format must catch them: deal 4 of a three-deal format, a bid of
    // 9 with eight cards in hand, or seat 0 leading with a card it does hold after seat 4 won the
    // trick.
    const Caso casos[] = {
        {"a flipped digit", Cambiar(bueno, "hecha 1 15", "hecha 1 16")},
        {"cut short", bueno.substr(0, bueno.size() / 2)},
        {"no checksum", bueno.substr(0, bueno.rfind("suma "))},
        {"empty", ""},
        {"unknown letter", Resumar(Cambiar(bueno, "formato 12T", "formato 12Z"))},
        {"deal past the format", Resumar(Cambiar(bueno, "mano 3", "mano 4"))},
        {"a deal's scores missing",
         Resumar(Cambiar(bueno, "hecha 2 30 -10 20 15 25 0 1 1 0 0\n", ""))},
        {"seats out of order", Resumar(Cambiar(bueno, "asiento 1 ", "asiento 2 "))},
        {"a card twice", Resumar(Cambiar(bueno, "cartas 1 0C", "cartas 1 0O"))},
        {"a hand a card short", Resumar(Cambiar(bueno, "cartas 0 0O ", "cartas 0 "))},
        {"a bid out of turn", Resumar(Cambiar(bueno, "puja 0 1\npuja 1 1", "puja 1 1\npuja 0 1"))},
        {"a bid over the cards", Resumar(Cambiar(bueno, "puja 0 1", "puja 0 9"))},
        {"a card not in the hand", Resumar(Cambiar(bueno, "carta 4 9O", "carta 4 0O"))},
        {"a trick led by the loser", Resumar(Cambiar(bueno, "carta 4 9O", "carta 0 1O"))},
        {"cards before the second bids", Resumar(Cambiar(bueno, "puja 4 1\ncarta", "carta"))},
        {"an unknown line", Resumar(Cambiar(bueno, "pinta", "mesa 1\npinta"))},
        {"a level that is none", Resumar(Cambiar(bueno, "nivel fuerte", "nivel loco"))},
    };
    for (const Caso& c : casos) {
        const LecturaPartida l = DecodificarPartida(c.texto);
        EXPECT_EQ(l.estado, LecturaPartida::Estado::Danada) << c.que;
        EXPECT_FALSE(l.motivo.empty()) << c.que;
    }
    // With a valid sum and another number in the heading, the answer must be a different version
    // and not a damaged file.
    const LecturaPartida otra =
        DecodificarPartida(Resumar(Cambiar(bueno, "ZFR4PARTIDA 1", "ZFR4PARTIDA 2")));
    EXPECT_EQ(otra.estado, LecturaPartida::Estado::OtraVersion);
}

TEST(PartidaGuardada, TheFileIsReplacedSetAsideAndOwnedByOneGame) {
    support::TempFolder dir;
    EXPECT_EQ(LeerPartidaGuardada(dir.Path()).estado, PartidaEnCarpeta::Estado::NoHay);
    ASSERT_TRUE(GuardarPartida(dir.Path(), EnMedioDeUnaT()));
    PartidaEnCarpeta leida = LeerPartidaGuardada(dir.Path());
    ASSERT_EQ(leida.estado, PartidaEnCarpeta::Estado::Correcta);
    EXPECT_EQ(leida.partida, EnMedioDeUnaT());
    // Saving must leave no file with a tilde in its name behind.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find("~"), std::string::npos) << e.path();

    auto b = support::ReadBytes(dir / kFicheroPartida);
    // Flips a single bit, a change that a CRC-32 is certain to detect.
    b[b.size() / 2] ^= 1;
    support::WriteBytes(dir / kFicheroPartida, b);
    EXPECT_EQ(LeerPartidaGuardada(dir.Path()).estado, PartidaEnCarpeta::Estado::Danada);
    ASSERT_TRUE(ApartarPartidaGuardada(dir.Path()));
    EXPECT_EQ(LeerPartidaGuardada(dir.Path()).estado, PartidaEnCarpeta::Estado::NoHay);
    // Setting aside keeps the damaged bytes exactly as they were, under another name.
    EXPECT_EQ(support::ReadBytes(dir / kFicheroPartidaApartada), b);

    EXPECT_FALSE(PartidaEnJuego(dir.Path()));
    {
        // While the first owner lives, a second one in the same folder is refused, even within one
        // process. The end of the block gives the game up again.
        DuenoPartida primero(dir.Path());
        ASSERT_TRUE(primero.Tomado());
        EXPECT_FALSE(DuenoPartida(dir.Path()).Tomado());
        EXPECT_TRUE(PartidaEnJuego(dir.Path()));
    }
    EXPECT_FALSE(PartidaEnJuego(dir.Path()));
    BorrarPartidaGuardada(dir.Path());
}

TEST(PartidaGuardada, ChecksumIsTheCommonCrc32) {
    // This is the standard check value of the common CRC-32 for these nine digits.
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crc32(""), 0u);
}

}  // namespace
