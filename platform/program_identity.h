#pragma once
// How every window of the game presents itself to the desktop.

class QGuiApplication;

namespace zanfaro::platform {

// Gives the application the game's icon (the installed icon theme's, else the one built into
// the program) and its desktop entry's name, so that every window shows the icon and the
// desktop groups the windows under the game's entry.
void SetProgramIdentity(QGuiApplication& app);

}  // namespace zanfaro::platform
