#include "tests/support/temp_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>

namespace support {

namespace {

// Gives back write permission below the folder, so that a test that made a file or folder
// read-only does not leave it behind.
void MakeWritable(const std::filesystem::path& folder) {
    std::error_code ec;
    ::chmod(folder.c_str(), 0700);
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
    }
}

}  // namespace

TempFolder::TempFolder(const std::string& prefix) {
    std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + name);
    path_ = name;
}

TempFolder::~TempFolder() {
    MakeWritable(path_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace support
