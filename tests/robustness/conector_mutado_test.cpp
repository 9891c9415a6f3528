// The connector's IRC line functions, its message decoding and IRCInterface
// over damaged lines from the IRC server and its peers, the stream cut into
// random pieces.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "connector/conmensajes.h"
#include "connector/ircline.h"
#include "connector/ircmod.h"
#include "tests/robustness/mutations.h"
#include "tests/support/fake_irc_transport.h"

using namespace zanfaro::irc;

namespace zanfaro::robustez {
namespace {

const std::vector<std::string> kLineas = {
    ":irc.test 001 Z4ANA :Welcome to the net",
    "PING :irc.test",
    "PING",
    ":irc.test PING irc.test",
    ":irc.test 433 * Z4ANA :Nickname is already in use",
    ":irc.test 376 Z4ANA :End of MOTD",
    ":irc.test 366 Z4ANA #ZANFARO4 :End of NAMES list",
    "ERROR :Closing link: (u@h) [quit]",
    ":irc.test 352 Z4ANA #ZANFARO4 ~u host irc.test Z4LUIS H :0 real",
    ":irc.test 315 Z4ANA #ZANFARO4 :End of WHO list",
    ":Z4LUIS!u@h PRIVMSG #ZANFARO4 :ZFR4<M%LUIS>hola > & %",
    ":Z4LUIS!u@h PRIVMSG Z4ANA :ZFR4<I%LUIS>ANA,BEA,CARLOS,DIEGO,ELENA&127.0.0.1",
    ":Z4LUIS!u@h PRIVMSG Z4ANA :ZFR4<O%1>Acepto el reto a la zanfaro",
    ":Z4LUIS!u@h PRIVMSG Z4ANA :ZFR4<N%4>No acepto el reto a la zanfaro",
    ":Z4LUIS!u@h PRIVMSG Z4ANA :ZFR4<D%127.0.0.1>",
    ":Z4LUIS!u@h JOIN :#ZANFARO4",
    ":Z4LUIS!u@h QUIT :bye",
    ":Z4LUIS!u@h PART #ZANFARO4",
};

std::string LineaMutada(SeededRandom& a) {
    std::string t = kLineas[a.Below(kLineas.size())];
    const int veces = static_cast<int>(a.Below(4));
    for (int i = 0; i < veces; ++i) MutateText(a, t);
    return t;
}

// The text in a heap block of exactly its size plus the NUL, so that the
// sanitizer catches a read past the end.
std::vector<char> Bloque(const std::string& t) {
    std::vector<char> b(t.begin(), t.end());
    b.push_back('\0');
    return b;
}

bool TerminaDentro(const char* p, std::size_t cap) {
    return std::memchr(p, '\0', cap) != nullptr;
}

const std::set<int> kEventos = {0, 5, 6, 7, 8, 10, 11, 12, 20, 21, 30, 31, 40, 41};

TEST(MutatedConnector, LineFunctionsAndDecodingOverDamagedLines) {
    SeededRandom a(0x1c0001);
    for (int i = 0; i < 20000 && !HasFailure(); ++i) {
        const std::string t = LineaMutada(a);
        std::vector<char> b = Bloque(t);
        const char* l = b.data();
        Busca(l, "ZFR4<");
        BuscaHasta(l, "352", ':');
        BuscaHasta(l, "ERROR :", ':');
        char campo[16];
        Recoger(campo, sizeof campo, 1 + static_cast<int>(a.Below(9)), l);
        EXPECT_TRUE(TerminaDentro(campo, sizeof campo));
        PalabraComando(l);
        EXPECT_LE(NickRemitente(l).size(), 128u);
        std::string final;
        TextoFinal(l, &final);
        EsDireccionIPv4(t);

        char parametros[kNumParametros][kLargoParametro];
        std::memset(parametros, 'x', sizeof parametros);
        char remitente[kLargoNick];
        std::memset(remitente, 'x', sizeof remitente);
        const int e = ParseaAutoMensajes(l, parametros, remitente);
        EXPECT_TRUE(kEventos.count(e)) << e << " for " << t;
        if (e != 0) {
            EXPECT_TRUE(e >= 10 || TerminaDentro(parametros[0], kLargoParametro));
        }
        if (e == 5) {
            EXPECT_TRUE(TerminaDentro(parametros[1], kLargoParametro));
        }
        for (int k = 1; e == 8 && k <= 4; ++k) {
            EXPECT_TRUE(TerminaDentro(parametros[k], kLargoParametro));
        }
        if (e == 5 || e == 8 || e >= 10) {
            EXPECT_TRUE(TerminaDentro(remitente, kLargoNick));
        }
    }
}

// CR LF added and removed within buffers of every small size.
TEST(MutatedConnector, CrLfHelpersKeepInsideTheirBuffers) {
    SeededRandom a(0x1c0002);
    for (int i = 0; i < 3000; ++i) {
        std::string t = LineaMutada(a);
        const std::size_t tam = 1 + a.Below(t.size() + 4);
        std::vector<char> b(tam, 'y');
        const std::size_t n = std::min(t.size(), tam - 1);
        std::memcpy(b.data(), t.data(), n);
        b[n] = '\0';
        if (AniadeCRLF(b.data(), static_cast<int>(tam))) {
            EXPECT_TRUE(TerminaDentro(b.data(), tam));
        }
        QuitaCRLF(b.data(), static_cast<int>(tam));
    }
}

// Lines in pieces of any size, over-long lines, lone CR and LF: each whole
// line comes out once, cut to 510 bytes, and every line sent in answer
// (PONG, JOIN) fits the IRC limit with its CR LF.
TEST(MutatedConnector, InterfaceRebuildsLinesFromRandomPieces) {
    SeededRandom a(0x1c0003);
    for (int vuelta = 0; vuelta < 60 && !HasFailure(); ++vuelta) {
        support::FakeIrcStream f{.released = 0, .localAddress = "127.0.0.1"};
        f.localName = std::string(300, 'h');  // over-long host name in USER
        std::vector<std::string> esperadas;
        for (int i = 0; i < 40; ++i) {
            std::string l = LineaMutada(a);
            if (a.OneIn(8)) l += std::string(400 + a.Below(900), 'L');
            // A line holds no CR LF of its own: the stream's split decides what a line is.
            for (std::size_t p; (p = l.find("\r\n")) != std::string::npos;) l.erase(p, 1);
            while (!l.empty() && l.back() == '\r') l.pop_back();
            f.input += l + "\r\n";
            std::string e = l.substr(0, kMaxLinea - 2);
            esperadas.push_back(e.substr(0, e.find('\0')));
        }
        const std::string flujo = f.input;
        const std::vector<std::size_t> trozos = Pieces(a, flujo.size());

        // The reader alone: every line once, whole or cut.
        {
            IRCInterface irc(nullptr, 1, "irc.test", 6667,
                             std::make_unique<support::FakeIrcTransport>(&f, 3));
            ASSERT_EQ(irc.Conectar(), 1);
            std::vector<std::string> vistas;
            for (std::size_t t : trozos) {
                f.released += t;
                while (f.released > 0) {
                    const int r = irc.Recibir();
                    ASSERT_GE(r, 0);
                    ASSERT_TRUE(TerminaDentro(irc.reply, sizeof irc.reply));
                    if (r > 0) vistas.push_back(irc.reply);
                }
            }
            EXPECT_EQ(vistas, esperadas);
        }

        // The same stream through the events of every phase.
        f = support::FakeIrcStream{.released = 0, .localAddress = "127.0.0.1"};
        f.localName = std::string(300, 'h');
        f.input = flujo;
        IRCInterface irc(nullptr, 1, std::string(400, 's').c_str(), 6667,
                         std::make_unique<support::FakeIrcTransport>(&f, 3));
        ASSERT_EQ(irc.Conectar(), 1);
        irc.Nick("Z4ANA");
        irc.User("Z4ANA");
        for (std::size_t t : trozos) {
            f.released += t;
            // The notification repeats while bytes wait, as the socket's does.
            while (f.released > 0) {
                const int fase = std::array{kFaseRegistro, kFaseLista, kFaseCanal}[a.Below(3)];
                irc.Event(3, EmpaquetaSeleccion(kFdRead, 0), fase);
            }
        }
        EXPECT_TRUE(f.input.empty());
        for (int k = 0; k < kNumParametros; ++k)
            EXPECT_TRUE(TerminaDentro(irc.parametros[k], kLargoParametro));
        EXPECT_TRUE(TerminaDentro(irc.remitente, kLargoNick));
        EXPECT_LE(irc.indnames, IRCInterface::kMaxNombres);
        std::size_t desde = 0;
        while (desde < f.output.size()) {
            const std::size_t fin = f.output.find("\r\n", desde);
            ASSERT_NE(fin, std::string::npos) << "a line sent without CR LF";
            EXPECT_LE(fin + 2 - desde, kMaxLinea);
            desde = fin + 2;
        }
    }
}

}  // namespace
}  // namespace zanfaro::robustez
