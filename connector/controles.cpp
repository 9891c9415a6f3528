/*
 * Supplies the three widgets that the connector window places on screen. The chat area accepts
 * text only through its append method and scrolls to show it, the input line hands Enter to the
 * dialog it was given, and the list keeps its entries sorted. The caret of the input line is
 * hidden by swapping in a proxy style, so focus and editing are unaffected.
 */
#include "connector/controles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProxyStyle>

#include "connector/conector.h"

namespace {

// Hides the caret of a line edit while its width is asked for.
class EstiloSinCursor : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        if (m == PM_TextCursorWidth) return 0;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

}  // namespace

MiCuadroChat::MiCuadroChat(QWidget* padre) : QPlainTextEdit(padre) {
    setReadOnly(true);
    setCursorWidth(0);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Anadir("<BrivoWeb> Bienvenido al servidor de la Zanfaro 4");
    Anadir(
        "<BrivoWeb> Le recuerdo que si usted quiere invitar a una partida, debe estar fuera de "
        "una red privada, a no ser que tenga su proxy configurado de forma adecuada.");
}

void MiCuadroChat::Anadir(const QString& linea) {
    appendPlainText(linea);
    ensureCursorVisible();
}

MiChatLine::MiChatLine(QWidget* padre, TConectorDialog* v)
    : QLineEdit(padre), vent(v), sinCursor_(new EstiloSinCursor) {
    // setStyle does not take ownership of a style, so the line edit frees it as its parent.
    sinCursor_->setParent(this);
}

void MiChatLine::MostrarCursor(bool si) {
    setStyle(si ? QApplication::style() : sinCursor_);
    update();
}

void MiChatLine::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Returning without the base handler keeps the key from reaching a parent QDialog, where
        // Enter could press the default button.
        vent->MandarLine();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

MiListaJugadores::MiListaJugadores(QWidget* padre) : QListWidget(padre) {
    setSortingEnabled(true);
    setSelectionMode(QAbstractItemView::MultiSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}
