// Geometry of the score graph shared by the client's graph dialog and the notebook viewer:
// pure data (pixels of the dialog's client area, RGB colours); the callers draw it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/colorrgb.h"  // header only: the colour type shared with the chat box

struct HojaVirtual;

// A point of the dialog's client area.
struct PuntoGrafica {
    int x = 0, y = 0;
    friend bool operator==(const PuntoGrafica&, const PuntoGrafica&) = default;
};

// One grid line from (kGraficaXRejilla, y) to (xmax, y); its label, when shown, is the value
// at (kGraficaXEtiqueta, y - 6).
struct LineaRejilla {
    int y = 0;
    int valor = 0;
    bool etiqueta = false;  // the value 0 is not written beside its grid line
};

// One deal letter under the graph at (x, kGraficaYLetras).
struct LetraJugada {
    int x = 0;
    char letra = 0;  // 'T' is shown as 'S'
};

inline constexpr int kGraficaXMin = 74;
inline constexpr int kGraficaYMin = 10;
inline constexpr int kGraficaYMax = 312;
inline constexpr int kGraficaAlto = 302;
inline constexpr int kGraficaXInicioCero = 44;    // zero line starts here
inline constexpr int kGraficaXRejilla = 64;       // grid lines start here
inline constexpr int kGraficaXEtiqueta = 49;      // grid labels
inline constexpr int kGraficaXEtiquetaCero = 29;  // the "0" label, at (29, ycero - 6)
inline constexpr int kGraficaYLetras = 323;
inline constexpr int kGraficaMaxJugadas = 27;  // deals 1..27 fit a 28-entry score row

inline constexpr std::array<ColorRGB, 5> kColorAsiento = {
    ColorRGB{128, 0, 0}, ColorRGB{0, 0, 128}, ColorRGB{0, 128, 0}, ColorRGB{223, 130, 2},
    ColorRGB{128, 128, 128}};
inline constexpr ColorRGB kColorLineaCero{100, 100, 100};  // pen 3 wide, and the labels
inline constexpr ColorRGB kColorRejilla{128, 128, 128};    // pen 1 wide
inline constexpr int kAnchoLineaCero = 3;
inline constexpr int kAnchoRejilla = 1;
inline constexpr int kAnchoCurva = 2;

// Everything the graph draws for a number of scored deals.
struct GeometriaGrafica {
    int jugadas = 0;  // deals drawn (1..jugadas); 0 means there is no curve to draw
    int maximo = 0;   // as used for the scale (at least 1)
    int minimo = 0;   // smallest score seen (9999 when no deal)
    int rango = 1;
    int ycero = kGraficaYMin;
    int xmax = kGraficaXMin;
    int pasoPuntos = 10;  // grid step in points
    float pxppt = 0;      // pixels per point
    int pasoPixels = 0;   // grid step in pixels; 0 gives a single grid line at the top
    std::vector<LineaRejilla> rejilla;
    // curvas[s]: seat s's polyline, starting at (74, ycero); draw seats 4 down to 0.
    std::array<std::vector<PuntoGrafica>, 5> curvas;
};

// x of deal d's point: 74 + 17*ceil(d/2) + 18*floor(d/2); d = 0 gives 74.
int XJugada(int d);

// Computes the graph of five score rows (index = deal, entry 0 the start) over deals
// 1..jugadas (clamped to 0..27).
GeometriaGrafica CalcularGrafica(const int* const filas[5], int jugadas);

// The graph of a stored sheet: deals 1 up to the one before the last 'X' of tipo.
GeometriaGrafica CalcularGrafica(const HojaVirtual& hoja);

// Number of deals a sheet's format holds: the index of its last 'X' minus 1 (27 without 'X').
int JugadasDeFormato(const char* tipo, int longitud);

// The deal letters of a format (index 1 onwards, up to the first 'X' or NUL, at most 27).
std::vector<LetraJugada> LetrasJugadas(const char* tipo, int longitud);

// y of deal row d (from 1) of the score sheet dialog: trunc(38 + (d-1) * 14.7f).
int YFilaHoja(int d);

// Half-width offset of a score text of the given length: trunc(length * 2.2f).
int AnchoTextoHoja(int longitud);
