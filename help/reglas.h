// "Reglas del juego": the rules of Zanfa in Spanish, built into the program, and the dialog
// of the "Ayuda" menu that shows them.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace zanfaro::ayuda {

// The rules as Markdown text (UTF-8 in the resource).
QString TextoReglas();

// The colours of the rules page: dark text on white, far above the readable minimum.
inline constexpr QRgb kTintaReglas = 0xff1a1a1a;
inline constexpr QRgb kFondoReglas = 0xffffffff;

// A modeless-capable dialog with the rules in a scrolling page and a "Cerrar" button.
class TReglasDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TReglasDialog(QWidget* parent = nullptr);
    QTextBrowser* pagina() const { return pagina_; }

  private:
    QTextBrowser* pagina_;
};

}  // namespace zanfaro::ayuda
