/*
 * Builds the Spanish texts for bids, tricks, scores and refused bids, and picks and measures the
 * colours of the lettering. Nothing here keeps state, so the functions can be called in any order.
 * Contrast is worked out in steps: Canal makes one colour channel linear, Luminancia weighs the
 * three channels, and Contraste compares two such results.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "client/ayudas_mesa.h"
#include "engine/clases4.h"

namespace zanfaro::ayudas {
namespace {

// Seats whose own colour reads too light on the seat boxes (190, 255, 190) get these.
const QColor kTextoAsiento[5] = {QColor(128, 0, 0), QColor(0, 0, 128), QColor(0, 100, 0),
                                 QColor(160, 80, 0), QColor(90, 90, 90)};

// Undoes the sRGB curve of a channel from 0 to 255; the result runs from 0.0 to 1.0.
double Canal(int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminancia(QColor c) {
    return 0.2126 * Canal(c.red()) + 0.7152 * Canal(c.green()) + 0.0722 * Canal(c.blue());
}

}  // namespace

QColor ColorTextoAsiento(int asiento) {
    if (asiento < 0 || asiento >= NumAsientos) return Qt::black;
    return kTextoAsiento[asiento];
}

double Contraste(QColor a, QColor b) {
    double la = Luminancia(a), lb = Luminancia(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21.
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

std::string TextoSumaProhibida(int bazas) {
    return "LO SIENTO, PERO NO PUEDES.\nLa suma de las pujas no puede ser " +
           std::to_string(bazas) + ": eres el último en pedir y alguien tiene que fallar.";
}

std::string TextoFueraDeRango(int maximo) {
    return "LO SIENTO, PERO NO PUEDES.\nSolo puedes pedir de 0 a " + std::to_string(maximo) + ".";
}

std::string LineaPuja(const char* nombre, int puja) {
    char b[64];
    // A long name is cut to fit the 64 bytes, and the words after it are then lost.
    std::snprintf(b, sizeof b, "%s pide %d.", nombre, puja);
    return b;
}

std::string LineaBaza(const char* nombre) {
    return std::string("Baza para ") + nombre + ".";
}

std::string LineaPuntos(const char* nombre, int incremento, int total) {
    char b[64];
    // The `+` flag writes the sign of a gain too: 10 becomes +10.
    std::snprintf(b, sizeof b, "%s: %+d (total %d).", nombre, incremento, total);
    return b;
}

}  // namespace zanfaro::ayudas
