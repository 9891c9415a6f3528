#pragma once
// The trump card dialog "PINTAN...", opened from "&Qué pinta?".

#include <QDialog>

// Modal, no owner, template 4: shows the card picture `fichpinta` (a path as the
// cards name them, read from the picture folder at each repaint).
class TPintaDialog : public QDialog {
  public:
    TPintaDialog(const char* fichero, QWidget* parent = nullptr, int resid = 4);

    char fichpinta[20] = {};
    int AntX = 0, AntY = 0;  // position at the last painting

  protected:
    void paintEvent(QPaintEvent* e) override;
};
