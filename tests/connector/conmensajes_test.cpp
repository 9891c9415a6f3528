/*
 * Checks both directions of the text protocol that connectors exchange over IRC: the builders that
 * produce "ZFR4<" texts, and ParseaAutoMensajes, which turns a raw server line into an event
 * number, parameters and the sender's nickname. De wraps a text in a PRIVMSG line, Decodifica
 * parses a line into prepared buffers, and the tests compare the result. No builder's output is
 * fed to the parser here, so a change of format has to be made in the literals of both sides.
 */
#include "connector/conmensajes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace zanfaro::irc;

namespace {

struct Decodificado {
    int evento;
    char parametros[kNumParametros][kLargoParametro] = {};
    char remitente[kLargoNick] = {};
};

// Fills the parameters with 'x' before parsing, so that one the parser cleared can be told from
// one it left alone.
Decodificado Decodifica(const std::string& linea) {
    Decodificado d{};
    std::memset(d.parametros, 'x', sizeof d.parametros);
    // The terminator keeps an untouched buffer a valid C string, so a comparison cannot run past
    // its end.
    for (auto& p : d.parametros) p[kLargoParametro - 1] = '\0';
    d.evento = ParseaAutoMensajes(linea.c_str(), d.parametros, d.remitente);
    return d;
}

std::string De(const char* nick, const std::string& texto) {
    return std::string(":") + nick + "!~u@127.0.0.1 PRIVMSG Z4YO :" + texto;
}

}  // namespace

TEST(ConnectorMessages, BuildsTheMessagesOfAnInvitation) {
    EXPECT_EQ(TextoInvitacion("ANA", {"LUIS", "EVA", "", ""}, "10.0.0.5"),
              "ZFR4<I%ANA>LUIS,EVA&10.0.0.5");
    // Empty seats leave no stray comma: of the four entries here, two give a name.
    EXPECT_EQ(DestinosDe({"LUIS", "", "EVA", ""}), "Z4LUIS,Z4EVA");
    EXPECT_EQ(DestinosDe({"", ""}), "");
    EXPECT_EQ(TextoAcepto(2), "ZFR4<O%2>Acepto el reto a la zanfaro");
    EXPECT_EQ(TextoRechazo(3), "ZFR4<N%3>No acepto el reto a la zanfaro");
    EXPECT_EQ(TextoInicio("10.0.0.5"), "ZFR4<D%10.0.0.5>");
    EXPECT_EQ(TextoInicioDirecciones("[::1]:5,1.2.3.4"), "ZFR4<A%[::1]:5,1.2.3.4>");
    EXPECT_EQ(TextoEnlace(3, "F"), "ZFR4<E%3>F");
    EXPECT_EQ(TextoChat("ANA", "hola"), "ZFR4<M%ANA>hola");
    // The result is Z4 plus at most seven characters of the name, so the H is lost.
    EXPECT_EQ(NickDe("ABCDEFGH"), "Z4ABCDEFG");
    EXPECT_TRUE(EsNickDe("z4ana", "ANA"));
}

TEST(ConnectorMessages, DecodesEventCodes) {
    struct Caso {
        std::string linea;
        int evento;
        const char* p0;  // nullptr: not looked at
        const char* p1;
    };
    // The code of an answer holds both its kind and its seat: O%3 gives 30 and N%3 gives 31, while
    // seats 0 and 5 give 0. Chats and invitations also need the name after '%' to match the
    // sender's nickname without its Z4, whatever the case.
    const Caso casos[] = {
        {De("Z4ANA", "ZFR4<M%ANA>a>b"), 5, "ANA", "a>b"},
        {De("z4ana", "ZFR4<M%ANA>hola"), 5, "ANA", "hola"},
        {De("Z4EVA", "ZFR4<M%ANA>a>b"), 0, nullptr, nullptr},  // chat under another's name
        {De("Z4ANA", "ZFR4<M%ANA"), 0, nullptr, nullptr},
        {De("Z4ANA", "hola ZFR4<M%ANA>x"), 0, nullptr, nullptr},
        {De("Z4ANA", "ZFR4<I%ANA>LUIS,EVA&10.0.0.5"), 8, "ANA", "LUIS"},
        {De("Z4LUIS", "ZFR4<I%ANA>LUIS&10.0.0.5"), 0, nullptr, nullptr},
        {De("Z4ANA", "ZFR4<O%3>Acepto el reto a la zanfaro"), 30, nullptr, nullptr},
        {De("Z4ANA", "ZFR4<N%3>No acepto el reto a la zanfaro"), 31, nullptr, nullptr},
        {De("Z4ANA", "ZFR4<O%5>Acepto"), 0, nullptr, nullptr},
        {De("Z4ANA", "ZFR4<N%0>No"), 0, nullptr, nullptr},
        {De("Z4ANA", "ZFR4<O%"), 0, nullptr, nullptr},
        {De("Z4ANA", "ZFR4<D%10.0.0.5>"), 12, "10.0.0.5", nullptr},
        // A sender on IPv6: its host holds ':' before the text.
        {":Z4ANA!~z4ana@2a0c:9a40:8e1::61 PRIVMSG Z4LUIS :ZFR4<I%ANA>LUIS&[2a0c::61]:1234", 8,
         "ANA", "LUIS"},
        {De("Z4ANA", "ZFR4<A%[2a0c::61]:1234,85.93.10.11:40000>"), 14,
         "[2a0c::61]:1234,85.93.10.11:40000", nullptr},
        {De("Z4ANA", "ZFR4<X%1>"), 0, nullptr, nullptr},
        // Tunnel lines: the seat and the line, whose fields the tunnel code checks.
        {De("Z4ANA", "ZFR4<E%2>U abcd 0123456789012345678901"), 13, "2",
         "U abcd 0123456789012345678901"},
        {De("Z4ANA", "ZFR4<E%4>F"), 13, "4", "F"},
        {De("Z4ANA", "ZFR4<E%5>F"), 0, nullptr, nullptr},
        {De("Z4ANA", "ZFR4<E%2F"), 0, nullptr, nullptr},
        {De("Z4ANA", "ZFR4<E%2>"), 0, nullptr, nullptr},
        {De("Z4ANA", "ZFR4<E%2>" + std::string(kLargoParametro, 'C')), 0, nullptr, nullptr},
        {De("Z4ANA", "ZFR4<"), 0, nullptr, nullptr},
        {":Z4EVA!~u@h JOIN :#ZANFARO4", 6, "EVA", nullptr},
        {":BOB!~u@h JOIN :#ZANFARO4", 0, nullptr, nullptr},
        {":Z4EVA!~u@h PART #ZANFARO4 :", 7, "EVA", nullptr},
        {":Z4LUIS!~u@h QUIT :Client closed connection", 7, "LUIS", nullptr},
        {":Z4LONGNICKNAME!~u@h QUIT :x", 7, "LONGNIC", nullptr},
        {":irc.test.local 433 * Z4ANA :Nickname already in use", 0, nullptr, nullptr},
        {":Z4ANA!~u@h privmsg Z4YO :ZFR4<M%ANA>x", 0, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        Decodificado d = Decodifica(c.linea);
        EXPECT_EQ(d.evento, c.evento);
        // A null expectation has to be skipped, since EXPECT_STREQ would report it as different
        // from any buffer.
        if (c.p0) {
            EXPECT_STREQ(d.parametros[0], c.p0);
        }
        if (c.p1) {
            EXPECT_STREQ(d.parametros[1], c.p1);
        }
    }
}

TEST(ConnectorMessages, InvitationFillsFourSeatsAndClearsTheRest) {
    Decodificado una = Decodifica(De("Z4ANA", "ZFR4<I%ANA>LUIS&10.0.0.5"));
    ASSERT_EQ(una.evento, 8);
    EXPECT_STREQ(una.parametros[1], "LUIS");
    // The seats without a guest must be emptied, or names from an earlier invitation would stay in
    // them.
    for (int k = 2; k <= 4; ++k) EXPECT_STREQ(una.parametros[k], "");
    EXPECT_STREQ(una.remitente, "Z4ANA");

    Decodificado seis = Decodifica(De("Z4ANA", "ZFR4<I%ANA>A,B,C,D,E,F&1.2.3.4"));
    ASSERT_EQ(seis.evento, 8);
    EXPECT_STREQ(seis.parametros[4], "D");
    // Six guests are named but four are kept: parameter 5 still holds its fill of x's, so E and F
    // were not written anywhere.
    EXPECT_STREQ(seis.parametros[5], std::string(kLargoParametro - 1, 'x').c_str());
}

TEST(ConnectorMessages, LongTextsAndSendersAreCut) {
    // An overlong chat is cut to fit with its terminator, unlike an overlong tunnel line, which
    // the table above expects to be refused with 0.
    Decodificado d = Decodifica(De("Z4ANA", "ZFR4<M%ANA>" + std::string(300, 'z')));
    ASSERT_EQ(d.evento, 5);
    EXPECT_EQ(std::string(d.parametros[1]), std::string(kLargoParametro - 1, 'z'));
    Decodificado largo = Decodifica(De("Z4ANAMARIALUISA", "ZFR4<O%1>x"));
    EXPECT_EQ(largo.evento, 10);
    EXPECT_STREQ(largo.remitente, "Z4ANAMARI");
}
