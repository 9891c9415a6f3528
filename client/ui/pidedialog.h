#pragma once
// The bid dialog "CUANTAS" of the bidding.

#include <QDialog>

/// Bid dialog "CUANTAS": a click on a choice closes it with that bid; OK closes
/// it only after a choice; Esc closes it with -1.
class TPideDialog : public QDialog {
  public:
    TPideDialog(QWidget* parent, int pinta, int cuantasNo, int sonsubastados);
    /// Runs the dialog modally; returns the choice 0..8 or -1.
    int Execute();

    int estado = -1;
    int Pinta;
    int CuantasNo;
    int sonsubastados;

    /// Where the forbidden-bid line "NO PUEDES: %d" is written (empty when there is
    /// none): at (220, 165), moved left when the dialog's font would cut it at the
    /// right edge.
    QRect AreaNoPuedes() const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    /// The digits 0 to 8 choose that bid, as a click on its choice does.
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Apreto(int k);
    void Go();
};
