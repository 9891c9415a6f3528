#pragma once
// How every window program of the game presents itself to the desktop.

#include <QString>

class QGuiApplication;

namespace zanfaro::platform {

// Gives the application the game's icon (the installed icon theme's, else the one built into
// the program) and its desktop entry's name, so that every window shows the icon and the
// desktop groups the windows under the game's entry.
void SetProgramIdentity(QGuiApplication& app);

// What each window program does before its first window: the toolkit's own texts in Spanish,
// the application name when one is given, and the identity above.
void PrepareWindowProgram(QGuiApplication& app, const QString& name = {});

}  // namespace zanfaro::platform
