#pragma once
// The end-of-game result "FIN DEL JUEGO": final totals, missed tricks and places.

#include <QDialog>

// What the player chose in the result "FIN DEL JUEGO".
enum class FinElegido {
    Mirar,        // OK (or closed): the table stays, with its menu
    OtraPartida,  // a new game with the same players, format and level
    Salir,        // the program ends
};

class QPainter;
class TJuego;

// Places (1 = best) that take the final row at index num_partida into account.
void PosicionesFinales(TJuego& juego, int posi[5]);
// Sum of a seat's missed tricks over deals 1 .. num_partida-1.
int FallosTotales(const TJuego& juego, int asiento);

// Paints names, totals, missed tricks and places onto the dialog's client area.
void PintarFin(QPainter& p, TJuego& juego);

// Modal, no owner, template 7. The end of the game runs it after the server's
// final totals are in `score[num_partida]`, before num_partida is raised.
// Beside OK it offers "Otra partida" (when `otraPartida`) and "Salir".
class TFinDialog : public QDialog {
  public:
    TFinDialog(TJuego& juego, bool otraPartida = false, QWidget* parent = nullptr, int resid = 7);
    TJuego& punt_juego;
    /// The button the player pressed (Mirar for OK or a closed dialog).
    FinElegido Elegido() const { return elegido_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    FinElegido elegido_ = FinElegido::Mirar;
};
