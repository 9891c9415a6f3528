/*
 * Applies the unit conversions to Qt rectangles and widgets, dropping fractions of a pixel; a null
 * widget or dialog is left alone.
 */
#include "platform/dialog_units.h"

#include <QWidget>

namespace zanfaro::platform {

QRect DluRect(int x, int y, int w, int h) {
    return QRect(DluX(x), DluY(y), DluX(w), DluY(h));
}

void PlaceWidget(QWidget* widget, int x, int y, int w, int h) {
    if (widget) widget->setGeometry(DluRect(x, y, w, h));
}

void SizeDialog(QWidget* dialog, int w, int h) {
    if (dialog) dialog->setFixedSize(DluX(w), DluY(h));
}

}  // namespace zanfaro::platform
