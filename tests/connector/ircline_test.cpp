/*
 * Pins down the helpers that take an IRC line apart: searching, picking fields, finding the
 * command, sender and trailing text, handling line ends and checking addresses. The tests feed
 * literal text to the functions and need no connection. A long field is cut to its buffer, but an
 * overlong sender gives an empty string and a line end that does not fit is refused.
 */
#include "connector/ircline.h"

#include <gtest/gtest.h>

#include <string>

using namespace zanfaro::irc;

TEST(IrcLine, BuscaAndBuscaHastaSearchCaseInsensitively) {
    struct Caso {
        const char* msg;
        const char* cadena;
        char limite;
        int busca;
        int hasta;
    };
    // A leading ':' does not count as the limit, and a match that starts before the limit may
    // include it, as "ERROR :" does. No line here contains a backslash, so with that limit
    // BuscaHasta searches to the end.
    const Caso casos[] = {
        {":irc.test.local 433 * Z4ANA :Nickname already in use", "433", ':', 1, 1},
        // The number only in the trailing text: BuscaHasta stops at the second ':'.
        {":Z4EVA!~z4eva@h PRIVMSG #ZANFARO4 :433", "433", ':', 1, 0},
        {"PING :376", "376", ':', 1, 0},
        {"ERROR :Closing link", "ERROR :", ':', 1, 1},
        {"error :x", "ERROR :", ':', 1, 1},
        {":s 352 a b c d e Z4EVA H :0 r", "352", '\\', 1, 1},
        {":s 352 a :x 315", "315", '\\', 1, 1},
        {"short", "longer than it", ':', 0, 0},
        {"", "x", ':', 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.msg);
        EXPECT_EQ(Busca(c.msg, c.cadena), c.busca);
        EXPECT_EQ(BuscaHasta(c.msg, c.cadena, c.limite), c.hasta);
    }
}

TEST(IrcLine, RecogerTakesSpaceSeparatedFieldsAndCutsToTheBuffer) {
    const char* linea = ":s 352 Z4ANA #ZANFARO4 ~u h s Z4EVA";
    char campo[10];
    Recoger(campo, sizeof campo, 8, linea);
    EXPECT_STREQ(campo, "Z4EVA");  // the last field runs to the end of the line
    Recoger(campo, sizeof campo, 2, linea);
    EXPECT_STREQ(campo, "352");
    // Field numbers start at 1 and the line has eight, so asking for the ninth must also wipe the
    // 352 left in campo.
    Recoger(campo, sizeof campo, 9, linea);
    EXPECT_STREQ(campo, "");
    Recoger(campo, sizeof campo, 1, "ABCDEFGHIJKLMNOP rest");
    EXPECT_STREQ(campo, "ABCDEFGHI");
}

TEST(IrcLine, CommandWordSenderAndTrailingText) {
    EXPECT_EQ(PalabraComando(":Z4ANA!~z4ana@h PRIVMSG #ZANFARO4 :hola"), "PRIVMSG");
    EXPECT_EQ(PalabraComando("PING :12345"), "PING");
    EXPECT_EQ(NickRemitente(":Z4ANA!~z4ana@h PRIVMSG #ZANFARO4 :hola"), "Z4ANA");
    EXPECT_EQ(NickRemitente(":irc.test.local NOTICE Z4ANA :hi!"), "");
    EXPECT_EQ(NickRemitente("PING :x!y"), "");
    // A nickname of 200 characters is rejected whole instead of being cut.
    EXPECT_EQ(NickRemitente((":" + std::string(200, 'a') + "!u@h").c_str()), "");
    std::string texto;
    ASSERT_TRUE(TextoFinal(":a!b@c PRIVMSG x :uno: dos", &texto));
    EXPECT_EQ(texto, "uno: dos");
    EXPECT_FALSE(TextoFinal(":a!b@c JOIN #ZANFARO4", &texto));
}

TEST(IrcLine, CrLfIsAddedOnlyWhenItFits) {
    // QUI, CR, LF and the terminator fill the six bytes exactly; QUIT in five bytes has no room
    // and must stay as it was.
    char buf[6] = "QUI";
    EXPECT_TRUE(AniadeCRLF(buf, sizeof buf));
    EXPECT_STREQ(buf, "QUI\r\n");
    char lleno[5] = "QUIT";
    EXPECT_FALSE(AniadeCRLF(lleno, sizeof lleno));
    EXPECT_STREQ(lleno, "QUIT");
    char linea[] = "abc\r\ndef\r\n";
    QuitaCRLF(linea, sizeof linea);
    EXPECT_STREQ(linea, "abc");
}

TEST(IrcLine, DottedIPv4AddressesOnly) {
    // The whole text has to be an address: a trailing space or dot is enough to refuse it, and so
    // is 0001, although its value is below 256.
    const std::pair<const char*, bool> casos[] = {
        {"10.0.0.5", true},        {"255.255.255.255", true}, {"0.0.0.0", true},
        {"256.0.0.1", false},      {"1.2.3", false},          {"1.2.3.4.5", false},
        {"1.2.3.4 ", false},       {"-1.2.3.4", false},       {"1..3.4", false},
        {"1.2.3.4;rm -rf", false}, {"host.example", false},   {"", false},
        {"0001.2.3.4", false},     {"1.2.3.4.", false},
    };
    for (auto [texto, valida] : casos) EXPECT_EQ(EsDireccionIPv4(texto), valida) << texto;
}
