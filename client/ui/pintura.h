#pragma once
// Small drawing and layout helpers shared by the score, result and graph dialogs.

#include <QColor>
#include <QFont>
#include <QString>

class QDialog;
class QPainter;
class QPushButton;
class QWidget;
class TJugador;

// A font given as the dialogs ask for it: face, cell height and average width in
// pixels (0 = the face's own proportions), weight (400 normal, 700 bold).
// "MS Sans Serif" comes out no smaller than 13 pixels, at its own width.
QFont FuenteDialogo(const char* cara, int alto, int ancho = 0, int peso = 400);

// The lettering of the score sheet and the result: the dialogs' sans face at the
// smallest pixel size whose capitals are at least 9 pixels high at 1x (twice that at
// 2x, where the painter scales it), drawn plain in its colour.
QFont FuenteLetras();

// Writes `texto` with its top-left corner at (x,y) on an opaque lettering
// background `fondo`, as the old text output did.
void EscribirTexto(QPainter& p, int x, int y, const QString& texto, QColor color, QColor fondo);

// A seat's name as the dialogs write it (never read past its field).
QString NombreAsiento(const TJugador& jugador);

// The seat colour of seat 0..4 (black for any other number).
QColor ColorAsiento(int asiento);

// Dialog units of these dialogs' templates to pixels. Their painted numbers,
// curves and pictures are placed in fixed pixels that line up with the
// template's lines only at a base width of 7 (e.g. the graph's first deal at
// x 91 = 52 units, the score sheet's columns at 45 + 70 i): with the usual 6
// the lines miss the numbers and the result dialog cuts off the fifth seat.
int DuX(int x);
int DuY(int y);

// Sets up a template dialog: title, fixed client size in dialog units, the gray
// dialog background and no owner.
void PrepararPlantilla(QDialog& dlg, const char* titulo, int ancho, int alto);
// A grooved (sunken) or raised line w x h dialog units at (x,y) of the dialog.
QWidget* LineaPlantilla(QDialog& dlg, int x, int y, int w, int h, bool realzada = false);
// A static label at (x,y) in dialog units, in the lettering of FuenteLetras.
QWidget* EtiquetaPlantilla(QDialog& dlg, int x, int y, const char* texto);
// A push button (x,y) w x h in dialog units; id 1 closes the dialog with OK.
QPushButton* BotonPlantilla(QDialog& dlg, int x, int y, int w, int h, const char* texto, int id);

class QImage;
// Reads a picture file named as the game names them ("bmp4//x.bmp" or
// "bmp4\x.bmp", any case) from the working folder; a null image when missing.
QImage CargarDibujo(const char* fichero);
