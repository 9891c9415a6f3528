#pragma once
// Conversion of the program's byte strings to Qt strings.

#include <QString>
#include <string>
#include <string_view>

namespace zanfaro::platform {

// Texts in the sources are UTF-8; names that came from a peer or an old file may be
// Latin-1 bytes. Valid UTF-8 is read as UTF-8, anything else as Latin-1, so no byte
// string is ever refused or garbled into replacement characters.
QString ToQString(std::string_view bytes);

}  // namespace zanfaro::platform
