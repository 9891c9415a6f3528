#pragma once
// The suit dialog "SUBASTADOS" of the auction winner.

#include <QDialog>

/// Suit dialog "SUBASTADOS" of the auction winner.
class TAqueDialog : public QDialog {
  public:
    explicit TAqueDialog(QWidget* parent);
    /// Runs the dialog modally; returns the suit 0..3 or -1.
    int Execute();

    int estado = -1;

  protected:
    /// 1 to 4 (Oros, Copas, Espadas, Bastos) choose that suit.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Apreto(int k);
    void Go();
};
