/*
 * Draws a notebook sheet onto a surface in layers: heading and legend, then the axes, then the
 * curves, so that the score lines lie over the grid. The geometry comes ready from
 * CalcularGrafica, and this code turns it into lines and labels. PintarEjes and PintarCurvas need
 * just that geometry, not a sheet, so other graphs can be drawn with them too.
 */
#include "viewer/pintar_hoja.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "notebook/grafica.h"

namespace zanfaro {

namespace {

using platform::FontSpec;
using platform::Rgb;
using platform::Surface;
using platform::TextStyle;

// The small lettering asks for "MS Sans Serif" 6 x 4, a bitmap face whose smallest size is
// the 13-pixel dialog font: that is what was drawn, and what is readable.
const FontSpec kLetraPequena{"MS Sans Serif", 13, 0, platform::kWeightNormal};
constexpr Rgb kNegro{0, 0, 0};

std::string Nombre(const HojaVirtual& h, int j) {
    // The name is a fixed-size field that may be filled to its end without a terminator, so the
    // length is bounded.
    return std::string(h.nombre[j], strnlen(h.nombre[j], kHojaLongNombre));
}

void PintarCabecera(Surface& s, const HojaVirtual& h, int numhoja) {
    const TextStyle negro{kNegro, kFondoTextoVisor};
    s.DrawText(230, 385, std::to_string(numhoja + 1), kLetraPequena, negro);
    s.DrawText(354, 385, TextoFecha(h.ID), kLetraPequena, negro);
    for (const LetraJugada& l : LetrasJugadas(h.tipo, kHojaJugadas))
        s.DrawText(l.x, kGraficaYLetras, std::string(1, l.letra), kLetraPequena, negro);
}

void PintarLeyenda(Surface& s, const HojaVirtual& h) {
    for (int j = 4; j >= 0; --j) {
        FontSpec negrita{"MS Sans Serif", 16, 6, platform::kWeightBold, j == h.quenumerosoy};
        const TextStyle estilo{kColorAsiento[j], kFondoTextoVisor};
        char texto[64];
        std::snprintf(texto, sizeof texto, "%s: %d", Nombre(h, j).c_str(),
                      static_cast<int>(h.posi[j]));
        // Each seat has a column 96 pixels wide: seat 0 starts at x 95 and seat 4 at 479.
        s.DrawText(96 * j + 95, 340, texto, negrita, estilo);
        s.DrawText(96 * j + 99, 355, h.ordohum[j] == 2 ? "(O)" : "(H)", negrita, estilo);
    }
}

}  // namespace

void PintarEjes(Surface& s, const GeometriaGrafica& g) {
    const TextStyle gris{kColorLineaCero, kFondoTextoVisor};
    s.DrawLine(kGraficaXInicioCero, g.ycero, g.xmax, g.ycero, kColorLineaCero, kAnchoLineaCero);
    s.DrawText(kGraficaXEtiquetaCero, g.ycero - 6, "0", kLetraPequena, gris);
    for (const LineaRejilla& l : g.rejilla) {
        s.DrawLine(kGraficaXRejilla, l.y, g.xmax, l.y, kColorRejilla, kAnchoRejilla);
        // Some grid lines carry no label. The text starts 6 pixels above the line to sit roughly
        // centred on it.
        if (l.etiqueta)
            s.DrawText(kGraficaXEtiqueta, l.y - 6, std::to_string(l.valor), kLetraPequena, gris);
    }
}

void PintarCurvas(Surface& s, const GeometriaGrafica& g) {
    // Seat 0 last, so its line lies on top.
    for (int j = 4; j >= 0; --j) {
        const auto& c = g.curvas[j];
        // Starting at 1 pairs each point with the one before. A curve with no points or a single
        // one draws nothing, so emptying a curve is enough to hide it.
        for (std::size_t k = 1; k < c.size(); ++k)
            s.DrawLine(c[k - 1].x, c[k - 1].y, c[k].x, c[k].y, kColorAsiento[j], kAnchoCurva);
    }
}

std::string TextoFecha(std::uint32_t id) {
    FechaHoja f = DecodificarID(id);
    char fecha[48];
    // Short numbers are padded with spaces: 5 March 1998 gives \" 5- 3-1998\".
    std::snprintf(fecha, sizeof fecha, "%2u-%2u-%4u", f.dia, f.mes, f.anio);
    return fecha;
}

void PintarHoja(Surface& s, const HojaVirtual& hoja, int numhoja) {
    PintarCabecera(s, hoja, numhoja);
    PintarLeyenda(s, hoja);
    GeometriaGrafica g = CalcularGrafica(hoja);
    PintarEjes(s, g);
    PintarCurvas(s, g);
}

}  // namespace zanfaro
