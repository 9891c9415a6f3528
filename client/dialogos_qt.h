#pragma once
// The program's answers to the hand flow's questions: the modal dialogs.

#include <QWidget>
#include <functional>

#include "client/preguntas.h"

/// Asks the person at the table through modal dialogs over `padre`.
class TDialogosQt : public TPreguntas {
  public:
    explicit TDialogosQt(QWidget* padre) : padre(padre) {}
    int PedirCuantas(int pinta, int cuantasNo, int sonsubastados) override;
    int PedirPalo() override;
    std::string PedirDireccion() override;
    FinElegido FinDelJuego(TJuego& juego, bool otraPartida) override;
    void Mensaje(const std::string& texto, const std::string& titulo, bool error) override;

    /// True while the bid and suit dialogs must leave the table in sight (an Indios deal, in
    /// which the other seats' cards are what the player bids on); unset: always centred.
    std::function<bool()> alLadoDeLaMesa;
    /// The coach's hint for the bid or the trump suit being asked (-1 none); unset: the
    /// dialogs have no "Pista" button (a network game).
    std::function<int()> pista;
    /// The cards of the deal being bid (the highest bid that can be made); unset: 8.
    std::function<int()> maximoPuja;

  private:
    /// Places a dialog beside the table instead of over it, when asked to.
    void Colocar(QWidget& d) const;

    QWidget* padre;
};
