#include "platform/game_folder.h"

#include <QCoreApplication>
#include <system_error>

namespace zanfaro::platform {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) return exe.parent_path();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    return fs::current_path(ec);
}

fs::path GameFolderFor(const fs::path& programFolder) {
    std::error_code ec;
    if (fs::is_directory(programFolder / "bmp4", ec)) return programFolder;
    // ZANFARO_SHARE_FROM_BIN is the install's data folder seen from its bin folder
    // ("../share/zanfaro4" with the usual layout), worked out by the build.
    const fs::path installed = (programFolder / ZANFARO_SHARE_FROM_BIN).lexically_normal();
    if (fs::is_directory(installed / "bmp4", ec)) return installed;
    return programFolder;
}

fs::path GameFolder() {
    return GameFolderFor(ProgramFolder());
}

}  // namespace zanfaro::platform
