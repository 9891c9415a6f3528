#pragma once
// The suit dialog "SUBASTADOS" of the auction winner.

#include "client/ui/eleccion.h"

/// Suit dialog "SUBASTADOS" of the auction winner; Execute returns the suit 0..3 or -1.
class TAqueDialog : public TDialogoEleccion {
  public:
    explicit TAqueDialog(QWidget* parent);

  protected:
    /// 1 to 4 (Oros, Copas, Espadas, Bastos) choose that suit.
    void keyPressEvent(QKeyEvent* e) override;
};
