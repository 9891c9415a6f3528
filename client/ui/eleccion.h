#pragma once
// The shared parts of the small choice dialogs (bid, suit, address): template
// placement in dialog units, captions that grow to their text, the OK button.

class QPushButton;
class QWidget;

namespace zanfaro::eleccion {

/// One radio choice of a template: its answer, caption and place in dialog units.
struct Opcion {
    int k;
    const char* texto;
    int x, y, cx, cy;
};

/// Places `w` at the dialog-unit rectangle (x, y) cx x cy of its parent.
void Colocar(QWidget* w, int x, int y, int cx, int cy);
/// As Colocar, but a caption wider than its template box grows to its text.
void ColocarTexto(QWidget* w, int x, int y, int cx, int cy);
/// The template's OK button at (x, y); it is not the default button.
QPushButton* BotonOk(QWidget* parent, int x, int y);

}  // namespace zanfaro::eleccion
