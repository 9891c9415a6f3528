#pragma once
// The shared parts of the small choice dialogs (bid, suit, address): template
// placement in dialog units, captions that grow to their text, the OK button, and the
// dialog that ends with one of its choices.

#include <QDialog>
#include <functional>
#include <span>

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

/// A dialog that ends with one of its choices: a click on a choice (or its key, which the
/// dialog maps with Apreto) closes it with that answer; OK closes it only once a choice is
/// made; Esc closes it with -1.
class TDialogoEleccion : public QDialog {
  public:
    using QDialog::QDialog;
    /// Runs the dialog modally; returns the choice made, or -1.
    int Execute();

    /// A "Pista" button beside OK (Alt+P, and Ctrl+P as in the table's menu): it marks the choice
    /// pista() names, without choosing it; a negative answer marks none.
    void PonerPista(std::function<int()> pista);
    /// The choice the hint marked; -1 none.
    int marcada = -1;

    int estado = -1;

  protected:
    /// A radio button for each choice, named `nombre` followed by its answer.
    void PonerOpciones(std::span<const zanfaro::eleccion::Opcion> opciones, const char* nombre);
    /// The template's OK button at (x, y).
    void PonerOk(int x, int y);
    /// Answers k and closes the dialog.
    void Apreto(int k);
    /// Ctrl+P asks for the hint, where there is one.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Go();
    void Marcar(int k);

    std::function<int()> pista_;
    const char* nombreOpciones = "";
    int xOk = 0, yOk = 0;

  protected:
    /// Where the "Pista" button goes, in dialog units; unset (x < 0): beside OK.
    struct {
        int x = -1, y = 0, cx = 37, cy = 25;
    } puestoPista;
};
