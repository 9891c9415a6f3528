#pragma once
// Picture and sound files named the way the programs name them: any case, with
// "\" or "//" (or "/") as separators, relative to the working folder.

#include <QImage>
#include <optional>
#include <string>
#include <string_view>

namespace zanfaro::platform {

// Finds the file `name` on disk, matching each path component without regard to
// case. Relative names are taken from `base`; when it is empty, from the working folder and
// then from the game folder of the running program (GameFolder()).
// Returns the real path, or nothing when some component does not exist.
std::optional<std::string> FindFileNoCase(std::string_view name, const std::string& base = {});

// Reads a picture file (BMP of any depth Qt reads) found by FindFileNoCase, as RGB32.
// Pictures are read at each use and not cached. A null image when missing or unreadable.
QImage LoadPicture(std::string_view name, const std::string& base = {});

}  // namespace zanfaro::platform
