// Small drawing helpers shared by the connector's windows.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <filesystem>

class QPainter;

namespace zanfaro::irc {

inline const QColor kVerdeFondo(0, 128, 0);

// A rectangle given in dialog units (base units 6 x 13).
QRect Unidades(int x, int y, int ancho, int alto);

// A font chosen by family, cell height, average character width and weight (400 normal).
QFont Fuente(const char* familia, int alto, int ancho, int peso);

// Writes texto with its top-left corner at (x, y), in tinta on an opaque fondo.
void Escribe(QPainter& p, int x, int y, const QString& texto, const QFont& fuente,
             const QColor& tinta, const QColor& fondo);

// A picture of the folder bmp4 in carpeta, its name matched without regard to letter case;
// a null image when there is none.
QImage Imagen(const std::filesystem::path& carpeta, const char* nombre);

}  // namespace zanfaro::irc
