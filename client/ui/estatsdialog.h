#pragma once
// The players' graph "GRÁFICAS DE LOS JUGADORES", from which a finished game is
// stored in the notebook.

#include <QDialog>
#include <filesystem>

class QPainter;
class QPushButton;
class TJuego;
struct HojaVirtual;

// The sheet that stores the game as it stands: scores, names, seats, format,
// places and today's date.
HojaVirtual HojaDePartida(const TJuego& juego);

// Paints game number `nump`, today's date, deal letters, names and, once a
// deal has been scored, the zero line, the grid and the five curves.
void PintarEstats(QPainter& p, const TJuego& juego, int nump);

// Number the game has (or will have) in the notebook of `carpeta`.
int NumeroEnCuaderno(const TJuego& juego, const std::filesystem::path& carpeta);

// Modal, no owner, template 6. The store button (id 101) is enabled only for an
// ended game that is not yet stored.
class TEstatsDialog : public QDialog {
  public:
    TEstatsDialog(TJuego& juego, QWidget* parent = nullptr, int resid = 6,
                  std::filesystem::path carpeta = ".");

    // Enables the store button when the game has ended and is not yet stored.
    void SetupWindow();
    // Command 101: stores the game in the notebook. Returns 1 when stored; 0 when
    // refused (not ended, or already stored) or when the notebook could not be
    // written, which the player is told in a message box; the button then stays
    // enabled for another try.
    int ACV();

    TJuego& punt_juego;
    QPushButton* BAcv = nullptr;  // the store button
    int nump = 1;                 // the game's number in the notebook, set at each paint

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    std::filesystem::path carpeta_;
};
