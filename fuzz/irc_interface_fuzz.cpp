// IRCInterface over a byte stream from the IRC server, released to it in pieces of any size
// while the window's phase changes. Its members stay terminated inside their buffers, the
// name list in its bounds, and every line it sends in answer (PONG, JOIN, WHO) fits the IRC
// limit with its CR LF.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <memory>

#include "connector/ircmod.h"
#include "fuzz/fuzz_comun.h"
#include "tests/support/fake_irc_transport.h"

using namespace zanfaro::irc;

namespace {

bool TerminaDentro(const char* p, std::size_t cap) {
    return std::memchr(p, '\0', cap) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    FuzzedDataProvider p(datos, n);
    std::vector<std::uint8_t> guion(p.ConsumeIntegralInRange<std::size_t>(1, 32));
    for (auto& g : guion) g = p.ConsumeIntegral<std::uint8_t>();
    support::FakeIrcStream f{.released = 0, .localAddress = "127.0.0.1"};
    f.input = p.ConsumeRemainingBytesAsString();
    IRCInterface irc(nullptr, 1, "irc.test", 6667,
                     std::make_unique<support::FakeIrcTransport>(&f, 3));
    FUZZ_CHECK(irc.Conectar() == 1);
    irc.Nick("Z4ANA");
    irc.User("Z4ANA");
    for (std::size_t k = 0; !f.input.empty(); ++k) {
        const std::uint8_t g = guion[k % guion.size()];
        // Low bits: the piece released; high bits: the phase the window is in.
        f.released = std::min<std::size_t>(f.input.size(), f.released + 1 + (g & 0x3f) * 9);
        const int fase = std::array{kFaseRegistro, kFaseLista, kFaseCanal, kFaseCanal}[g >> 6];
        while (f.released > 0) irc.Event(3, EmpaquetaSeleccion(kFdRead, 0), fase);
        FUZZ_CHECK(TerminaDentro(irc.reply, sizeof irc.reply));
        FUZZ_CHECK(irc.indnames >= 0 && irc.indnames <= IRCInterface::kMaxNombres);
    }
    for (int k = 0; k < kNumParametros; ++k)
        FUZZ_CHECK(TerminaDentro(irc.parametros[k], kLargoParametro));
    FUZZ_CHECK(TerminaDentro(irc.remitente, kLargoNick));
    for (int k = 0; k < irc.indnames; ++k)
        FUZZ_CHECK(TerminaDentro(irc.listanombres[k], kLargoNick));
    irc.PrivMsg(kCanal, "hola");
    std::size_t desde = 0;
    while (desde < f.output.size()) {
        const std::size_t fin = f.output.find("\r\n", desde);
        FUZZ_CHECK(fin != std::string::npos);
        FUZZ_CHECK(fin + 2 - desde <= kMaxLinea);
        desde = fin + 2;
    }
    return 0;
}
