// The server's play, pinned: one fixed seeded game of the built-in format,
// two clients and three computer seats of the level "basico", and one hash of
// every frame the table sent to a client, byte for byte and in order. A
// change that should leave play alone (a faster engine, a new server loop)
// must leave it unchanged; a change that alters play on purpose updates the
// value here in the same commit, and says why.
#include <gtest/gtest.h>

#include "settings/zfr4data.h"
#include "tests/server/mesa_prueba.h"

namespace zanfaro::pruebas {
namespace {

std::uint64_t Firma(const std::vector<std::pair<int, mensaje>>& tramas) {
    std::uint64_t h = 1469598103934665603ull;
    const auto mezclar = [&h](unsigned char b) { h = (h ^ b) * 1099511628211ull; };
    for (const auto& [asiento, m] : tramas) {
        mezclar(static_cast<unsigned char>(asiento));
        for (int k = 0; k < comms::kFrameSize; ++k)
            mezclar(static_cast<unsigned char>(m.contenido[k]));
    }
    return h;
}

TEST(Signature, AFixedSeededGameSendsTheSameFrames) {
    server::ConfigMesa c;
    c.formato = PARTIDAORIGINAL;
    c.nombres.assign(PISOORIGINAL.begin(), PISOORIGINAL.end());
    c.semilla = 20261218;
    c.nivel = NivelOrdenador::Basico;
    MesaDeClientes t(c);
    Cliente* a = t.Llegar("ANA");
    Cliente* b = t.Llegar("BEA");
    ASSERT_TRUE(a && b);
    t.Mandar(*a, "1FINCONEXION#");
    t.Jugar(std::chrono::hours(1));
    ASSERT_TRUE(t.mesa->Terminada());
    EXPECT_EQ(t.todas.size(), 3257u);
    EXPECT_EQ(Firma(t.todas), 0xe7a38654eed7a71cull);
}

}  // namespace
}  // namespace zanfaro::pruebas
