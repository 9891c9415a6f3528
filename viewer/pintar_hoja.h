// The drawing of one stored sheet in the notebook viewer: number, date, deal letters,
// legend, zero line, grid and the five score lines.
#pragma once

#include <cstdint>
#include <string>

#include "notebook/cuaderno.h"
#include "notebook/grafica.h"
#include "platform/surface.h"

namespace zanfaro {

// The background of the viewer's texts.
inline constexpr platform::Rgb kFondoTextoVisor{196, 192, 192};

// The date of a sheet as the viewer writes it: "%2d-%2d-%4d" of day, month and year.
std::string TextoFecha(std::uint32_t id);

// The zero line, the grid with its labels, and the curves (seat 0 on top) of a graph.
void PintarEjes(platform::Surface& s, const GeometriaGrafica& g);
void PintarCurvas(platform::Surface& s, const GeometriaGrafica& g);

// Draws sheet hoja, shown as number numhoja + 1, onto the dialog's client pixels.
void PintarHoja(platform::Surface& s, const HojaVirtual& hoja, int numhoja);

}  // namespace zanfaro
