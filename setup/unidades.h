// Dialog-unit geometry of the setup, launcher and viewer dialogs.
#pragma once

#include <QRect>

namespace zanfaro {

// A rectangle given in dialog units (base units 6 x 13) as pixels.
inline QRect RectDialogo(int x, int y, int w, int h) {
    return QRect(x * 6 / 4, y * 13 / 8, w * 6 / 4, h * 13 / 8);
}

}  // namespace zanfaro
