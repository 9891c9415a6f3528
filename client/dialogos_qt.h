#pragma once
// The program's answers to the hand flow's questions: the modal dialogs.

#include <QWidget>

#include "client/preguntas.h"

/// Asks the person at the table through modal dialogs over `padre`.
class TDialogosQt : public TPreguntas {
  public:
    explicit TDialogosQt(QWidget* padre) : padre(padre) {}
    int PedirCuantas(int pinta, int cuantasNo, int sonsubastados) override;
    int PedirPalo() override;
    std::string PedirDireccion() override;
    void FinDelJuego(TJuego& juego) override;
    void Mensaje(const std::string& texto, const std::string& titulo, bool error) override;

  private:
    QWidget* padre;
};
