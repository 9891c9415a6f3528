#pragma once
// What the hand flow asks of the person at the table. The program answers with
// modal dialogs (TDialogosQt); the tests answer from a script, so that the hand
// flow runs headless and every answer is under the test's control.

#include <string>

#include "client/ui/findialog.h"

class TJuego;

/// The questions of the hand flow to the user; each returns the raw answer and
/// the caller applies the rules (reopening on a refused answer).
class TPreguntas {
  public:
    virtual ~TPreguntas() = default;
    /// Bid dialog: `pinta` trump suit 0..3 to show, `cuantasNo` the forbidden bid
    /// (999 none), `sonsubastados` 1 shows "SUBASTADOS". Returns 0..8, -1 closed.
    virtual int PedirCuantas(int pinta, int cuantasNo, int sonsubastados) = 0;
    /// Suit dialog of the auction winner: 0 Oros .. 3 Bastos, -1 closed.
    virtual int PedirPalo() = 0;
    /// Address dialog of start mode 1: the four parts joined by dots; empty when
    /// the dialog was closed without its button.
    virtual std::string PedirDireccion() = 0;
    /// End-of-game result dialog over the final state; `otraPartida` offers a new game.
    virtual FinElegido FinDelJuego(TJuego& juego, bool otraPartida) = 0;
    /// A message box with an OK button; `error` gives the stop icon.
    virtual void Mensaje(const std::string& texto, const std::string& titulo, bool error) = 0;
};
