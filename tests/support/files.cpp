/*
 * Copies whole files between disk and memory in binary mode; the vector versions pass through the
 * string ones. A file that cannot be opened reads just like an empty one.
 */
#include "tests/support/files.h"

#include <fstream>
#include <iterator>

namespace support {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code ec;
    // An error here is dropped: without the folder, the open below fails and the result is false.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream buffers, so a full disk may show only at this flush; an earlier failed open or
    // write also gives false.
    return static_cast<bool>(out.flush());
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    const std::string bytes = ReadFile(file);
    return {bytes.begin(), bytes.end()};
}

bool WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    return WriteFile(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

int CountFilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
    int n = 0;
    std::error_code ec;
    // With ec, a folder that cannot be opened yields no entries, so the count is 0.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) ++n;
    return n;
}

}  // namespace support
