#pragma once
// The bid dialog "CUANTAS" of the bidding.

#include "client/ui/eleccion.h"

/// Bid dialog "CUANTAS": a click on a choice closes it with that bid; OK closes
/// it only after a choice; Esc closes it with -1. Execute returns the bid 0..8 or -1.
/// The bids that cannot be asked (more than the deal's `maximo` cards, and the forbidden
/// `cuantasNo`) are disabled, each with its reason as a tip, and the reasons are written
/// under the choices.
class TPideDialog : public TDialogoEleccion {
  public:
    TPideDialog(QWidget* parent, int pinta, int cuantasNo, int sonsubastados, int maximo = 8);
    int Pinta;
    int CuantasNo;
    int sonsubastados;
    int Maximo;

    /// Where the forbidden-bid line "NO PUEDES: %d" is written (empty when there is
    /// none): at (220, 165), moved left when the dialog's font would cut it at the
    /// right edge.
    QRect AreaNoPuedes() const;

    /// Whether bid k may be chosen.
    bool Permitida(int k) const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    /// The digits 0 to 8 choose that bid, as a click on its choice does.
    void keyPressEvent(QKeyEvent* e) override;
};
