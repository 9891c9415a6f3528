// The notebook viewer's dialog "CUADERNO VIRTUAL DE PARTIDAS" and its frame.
#pragma once

#include <QDialog>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "notebook/cuaderno.h"

class QPushButton;

// Shows the sheets of the notebook of a folder one at a time, the last one first.
class TCVDialog : public QDialog {
    Q_OBJECT
  public:
    // Loads the notebook of the folder (a missing or empty one shows only the controls).
    explicit TCVDialog(std::filesystem::path carpeta, QWidget* parent = nullptr);

    // Command 101: the sheet before, when there is one.
    void Anterior();
    // Command 102: the sheet after, when there is one.
    void Posterior();

    int numhoja = -1;                     // sheet shown, from 0; -1 with no sheets
    std::unique_ptr<CuadernoVirtual> CV;  // the loaded notebook

    QPushButton* BotonAnterior;
    QPushButton* BotonPosterior;

  protected:
    void paintEvent(QPaintEvent* e) override;
};

// "Cuaderno Virtual": the frame that holds the dialog, centred on the screen, with the menu
// "Partidas" over it: the replay of the sheet's recorded game, the list of recorded games and
// the statistics page.
class TCVFrame : public QWidget {
    Q_OBJECT
  public:
    explicit TCVFrame(std::filesystem::path carpeta);
    TCVDialog* dialogo;

    // "Repetir esta partida": the record of the sheet shown (told when there is none).
    void RepetirHoja();
    void ListaRegistros();
    void Estadisticas();

  private:
    std::filesystem::path carpeta_;
};
