#pragma once
// Where the game's pictures (bmp4/) and sounds (wav4/) are: found from the running program's
// own file, never from the current folder, so that a program started from anywhere finds them.

#include <filesystem>

namespace zanfaro::platform {

// The folder of the running program's executable.
std::filesystem::path ProgramFolder();

// The folder that holds bmp4/ and wav4/ for programs in programFolder: that folder itself when
// bmp4/ is there (the build's game folder), otherwise the installed data folder
// ../share/zanfaro4 relative to it (so a moved install still finds its files), when it exists;
// otherwise programFolder.
std::filesystem::path GameFolderFor(const std::filesystem::path& programFolder);

// GameFolderFor(ProgramFolder()).
std::filesystem::path GameFolder();

}  // namespace zanfaro::platform
