/*
 * Exercises the chat box, a scrolling store of finished lines plus one entry line that begins with
 * the prompt ">". AnadirChar types into the entry line and Enter moves it to the store, while
 * AnadirLinea adds a whole line directly. With a limit of 8 the entry line has index 8 and the
 * store stops at 7 lines.
 */
#include "engine/cuadrochat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr ColorRGB Negro{0, 0, 0};
constexpr ColorRGB Naranja{223, 130, 2};

void Teclear(CuadroChat& c, const std::string& s, ColorRGB color = Negro) {
    for (char ch : s) c.AnadirChar(ch, color);
}

}  // namespace

TEST(ChatBox, KeepsTheSevenNewestLines) {
    CuadroChat c(8);
    for (int i = 1; i <= 8; ++i)
        c.AnadirLinea(("linea " + std::to_string(i)).c_str(), ColorRGB{uint8_t(i), 0, 0});
    EXPECT_EQ(c.numlineas, 7);
    for (int l = 0; l < 7; ++l) {
        EXPECT_EQ(std::string(c.texto[l]), "linea " + std::to_string(l + 2));
        EXPECT_EQ(c.colorlinea[l].r, l + 2);
    }
    EXPECT_STREQ(c.LineaEntrada(), ">");
}

TEST(ChatBox, TypingAndEnter) {
    CuadroChat c(8);
    Teclear(c, std::string(45, 'a'), Naranja);
    // The entry line holds 40 characters with its prompt, so 39 of the 45 typed are kept and x
    // stops at 40.
    EXPECT_EQ(std::string(c.LineaEntrada()), ">" + std::string(39, 'a'));
    EXPECT_EQ(c.x, 40);
    EXPECT_EQ(c.colorlinea[8], Naranja);
    c.BorrarChar();
    c.AnadirChar('\r', Naranja);
    char linea[80];
    c.CogeMiLinea(linea, sizeof linea);
    EXPECT_EQ(std::string(linea), ">" + std::string(38, 'a'));
    EXPECT_EQ(c.numlineas, 1);
    EXPECT_EQ(std::string(c.texto[0]), linea);
    EXPECT_EQ(c.colorlinea[0], Naranja);
    EXPECT_STREQ(c.LineaEntrada(), ">");
    EXPECT_EQ(c.x, 1);
    // The sent line can be read again after Enter has cleared the entry line; here it is cut to 3
    // characters and the terminator.
    char corto[4];
    c.CogeMiLinea(corto, sizeof corto);
    EXPECT_STREQ(corto, ">aa");
}

TEST(ChatBox, EmptyInputEdges) {
    CuadroChat c(8);
    c.BorrarChar();
    EXPECT_STREQ(c.LineaEntrada(), ">");
    EXPECT_EQ(c.x, 1);
    c.AnadirChar('\0', Negro);
    EXPECT_EQ(c.x, 1);
    c.AnadirChar('\r', Negro);
    EXPECT_STREQ(c.texto[0], ">");
}

TEST(ChatBox, LongTextIsCutToTheLine) {
    CuadroChat c(8);
    const std::string largo(200, 'z');
    c.AnadirLinea(largo.c_str(), Negro);
    EXPECT_EQ(std::string(c.texto[0]), std::string(74, 'z'));
    // The cut text must not spill into the line after it.
    EXPECT_EQ(c.texto[1][0], '\0');
    c.AnadirLinea(nullptr, Negro);
    EXPECT_STREQ(c.texto[1], "");
}

TEST(ChatBox, LimitIsHeldToTheStore) {
    CuadroChat grande(50);
    EXPECT_EQ(grande.limitelineas, CuadroChat::LineasMax - 1);
    for (int i = 0; i < 30; ++i) grande.AnadirLinea("x", Negro);
    EXPECT_EQ(grande.numlineas, CuadroChat::LineasMax - 2);
    // With a limit too small for any stored line the text is dropped, but the prompt must remain.
    CuadroChat chico(0);
    chico.AnadirLinea("x", Negro);
    EXPECT_EQ(chico.numlineas, 0);
    EXPECT_STREQ(chico.LineaEntrada(), ">");
}
