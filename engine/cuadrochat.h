// The status-and-chat box of the table as data: history lines with their colours and the
// input line the local player types into. The client draws it.
#pragma once

#include <cstddef>

#include "base/colorrgb.h"

// The history lines (0 .. limitelineas-1) and the input line (line limitelineas).
class CuadroChat {
  public:
    static constexpr int LineasMax = 12;
    static constexpr int LargoLinea = 75;    // 74 characters and the terminator
    static constexpr int TecleadosMax = 39;  // typed characters after the prompt

    char texto[LineasMax][LargoLinea] = {};
    char lineachat[LargoLinea] = {};  // the last line completed with Enter
    ColorRGB colorlinea[LineasMax] = {};
    int numlineas = 0;
    int limitelineas = 0;
    int x = 1;  // input line length with its prompt

    // An empty box keeping at most limite-1 history lines (limite is held to 1..11).
    explicit CuadroChat(int limite);

    // Appends a history line; a longer text than a line holds is cut.
    void AnadirLinea(const char* elque, ColorRGB colorcual);
    // Types one character; a carriage return (or line feed) completes the line.
    void AnadirChar(char cual, ColorRGB colorca);
    // Removes the last typed character, if any.
    void BorrarChar();
    // Copies the last completed line into dst (size tam, always terminated).
    void CogeMiLinea(char* dst, std::size_t tam) const;
    // The input line (with its prompt).
    const char* LineaEntrada() const { return texto[limitelineas]; }
};
