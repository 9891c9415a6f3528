// A folder of a test's own under the system's temporary folder, removed with everything in it
// when the test is done.
#pragma once

#include <filesystem>
#include <string>

namespace support {

class TempFolder {
  public:
    // A new empty folder whose name starts with prefix.
    explicit TempFolder(const std::string& prefix = "zanfaro-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // A path inside the folder.
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace support
