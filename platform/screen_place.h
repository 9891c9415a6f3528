// Where the programs' top-level windows open.
#pragma once

class QWidget;

namespace zanfaro::platform {

// Centres the window on the primary screen; at the top when the screen is less tall
// than the window, so that its title and first controls stay reachable. Nothing
// happens without a screen.
void CenterOnScreen(QWidget* window);

}  // namespace zanfaro::platform
