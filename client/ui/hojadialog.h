#pragma once
// The score sheet "HOJA DE PARTIDA": every deal's letter and every seat's running
// total, with the places at the foot.

#include <QDialog>
#include <QString>

class QPainter;
class TJuego;

// Text of one score cell: "%d", or "· %d" when the seat lost points in that deal.
QString TextoPuntosHoja(int actual, int anterior);

// Paints the sheet's letters, names, scores and places onto the dialog's client
// area (after the template's own lines and labels).
void PintarHoja(QPainter& p, TJuego& juego);

// Modal, no owner, template 8; reads the live game state at every repaint.
class THojaDialog : public QDialog {
  public:
    THojaDialog(TJuego& juego, QWidget* parent = nullptr, int resid = 8);
    TJuego& punt_juego;

  protected:
    void paintEvent(QPaintEvent* e) override;
};
