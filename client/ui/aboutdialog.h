#pragma once
// The About dialog "ZANFARO 4.0 - II".

#include <QDialog>

// Picture shown at (262,1) of the About dialog when it can be read.
inline constexpr const char* kFicheroAbout = "bmp4//acerca.bmp";

// Modal, no owner: heading, notice, picture and the button "Pues vale".
class TAboutDialog : public QDialog {
  public:
    explicit TAboutDialog(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* e) override;
};
