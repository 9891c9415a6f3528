#pragma once
// "Análisis": what the strong level makes of the player's own decisions, deal by deal, with
// the summary line of each deal and of the game so far. Not modal: the table goes on while
// it is open, and deals judged later are added to it.

#include <QDialog>
#include <vector>

#include "analisis/analisis.h"

class QLabel;
class QTextBrowser;

class TAnalisisDialog : public QDialog {
  public:
    explicit TAnalisisDialog(QWidget* parent = nullptr);

    /// Shows these deals, the last one in sight; `pendientes` deals are still being judged.
    void Poner(const std::vector<analisis::AnalisisMano>& manos, int pendientes);

    /// The text shown, as plain text (tests).
    QString Texto() const;

  private:
    QTextBrowser* texto;
    QLabel* estado;
};
