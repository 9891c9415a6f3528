// The chat box's lines and its input line.
#include "engine/cuadrochat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// A null src gives an empty line.
void CopiarLinea(char* dst, const char* src) {
    std::snprintf(dst, CuadroChat::LargoLinea, "%s", src ? src : "");
}

}  // namespace

// Holding the limit to 11 keeps the input row, texto[limitelineas], inside the twelve rows.
CuadroChat::CuadroChat(int limite) : limitelineas(std::clamp(limite, 1, LineasMax - 1)) {
    CopiarLinea(texto[limitelineas], ">");
}

void CuadroChat::AnadirLinea(const char* elque, ColorRGB colorcual) {
    colorlinea[numlineas] = colorcual;
    CopiarLinea(texto[numlineas], elque);
    ++numlineas;
    // With a limit of 8, the eighth line fills row 7; the rows then move up one and the count
    // returns to 7, so row 8, the input line, is never overwritten.
    if (numlineas >= limitelineas) {
        for (int l = 1; l < limitelineas; ++l) {
            std::memcpy(texto[l - 1], texto[l], LargoLinea);
            colorlinea[l - 1] = colorlinea[l];
        }
        --numlineas;
    }
}

void CuadroChat::AnadirChar(char cual, ColorRGB colorca) {
    char* entrada = texto[limitelineas];
    colorlinea[limitelineas] = colorca;
    if (cual == '\r' || cual == '\n') {
        // The text is saved before the input row is reset, and it keeps its ">" prompt in the
        // history.
        CopiarLinea(lineachat, entrada);
        CopiarLinea(entrada, ">");
        x = 1;
        AnadirLinea(lineachat, colorca);
        return;
    }
    // A NUL would cut the line short while x still counted it.
    if (cual == '\0' || x >= TecleadosMax + 1) return;
    // x is at most 39 here, so the terminator lands no further than index 40.
    entrada[x++] = cual;
    entrada[x] = '\0';
}

void CuadroChat::BorrarChar() {
    if (x <= 1) return;
    --x;
    texto[limitelineas][x] = '\0';
}

void CuadroChat::CogeMiLinea(char* dst, std::size_t tam) const {
    if (tam == 0) return;
    std::snprintf(dst, tam, "%s", lineachat);
}
