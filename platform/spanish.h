#pragma once
// The toolkit's own texts (standard buttons, context menus of edit fields) in Spanish.

class QCoreApplication;

namespace zanfaro::platform {

// Loads the toolkit's Spanish translation from the toolkit's translations folder and installs
// it in the application; false when that translation is not installed (English stays).
bool LoadSpanishTranslation(QCoreApplication& app);

}  // namespace zanfaro::platform
