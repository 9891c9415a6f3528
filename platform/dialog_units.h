#pragma once
// Dialog units to pixels. The dialogs were laid out in dialog units of the
// "MS Sans Serif" 8 dialog font, whose base units are 6 x 13 pixels: one unit is
// a quarter of the base width across and an eighth of the base height down.

#include <QRect>

class QWidget;

namespace zanfaro::platform {

inline constexpr int kDialogBaseX = 6;
inline constexpr int kDialogBaseY = 13;

// Horizontal dialog units to pixels (x * 6 / 4).
constexpr int DluX(int x) {
    return x * kDialogBaseX / 4;
}
// Vertical dialog units to pixels (y * 13 / 8).
constexpr int DluY(int y) {
    return y * kDialogBaseY / 8;
}

// A rectangle at (x, y) w x h in dialog units, in pixels; place and size are each
// converted on their own, as the dialog templates were read.
QRect DluRect(int x, int y, int w, int h);

// Places a widget at the dialog-unit rectangle (x, y) w x h of its parent.
void PlaceWidget(QWidget* widget, int x, int y, int w, int h);

// Sets a dialog's fixed client size from dialog units.
void SizeDialog(QWidget* dialog, int w, int h);

}  // namespace zanfaro::platform
