#include "platform/picture_files.h"

#include <QImageReader>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/game_folder.h"

namespace zanfaro::platform {
namespace {

namespace fs = std::filesystem;

// The old code writes "\", "//" and "/" interchangeably; empty pieces are dropped.
std::vector<std::string> SplitComponents(std::string_view name) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!current.empty()) parts.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(std::move(current));
    return parts;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The entry of `dir` whose name matches `part` without regard to case. An exact
// match wins, so folders holding both "a.bmp" and "A.BMP" stay predictable.
std::optional<fs::path> MatchInFolder(const fs::path& dir, const std::string& part) {
    std::error_code ec;
    fs::path exact = dir / part;
    if (fs::exists(exact, ec)) return exact;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (SameNoCase(entry, part) && (!found || entry < found->filename().string()))
            found = it->path();
    }
    return found;
}

}  // namespace

namespace {

std::optional<fs::path> Walk(const std::vector<std::string>& parts, fs::path at) {
    for (const std::string& part : parts) {
        if (part == "." || part == "..") {
            at /= part;
            continue;
        }
        std::optional<fs::path> next = MatchInFolder(at, part);
        if (!next) return std::nullopt;
        at = std::move(*next);
    }
    return at;
}

}  // namespace

std::optional<std::string> FindFileNoCase(std::string_view name, const std::string& base) {
    if (name.empty()) return std::nullopt;
    const bool absolute = name.front() == '/';
    const std::vector<std::string> parts = SplitComponents(name);
    std::optional<fs::path> found =
        Walk(parts, absolute ? fs::path("/") : fs::path(base.empty() ? "." : base));
    // An installed program started from elsewhere finds its pictures in its own game folder.
    if (!found && !absolute && base.empty()) found = Walk(parts, GameFolder());
    if (!found) return std::nullopt;
    std::string result = found->lexically_normal().string();
    if (!absolute && base.empty() && result.rfind("./", 0) == 0) result.erase(0, 2);
    return result;
}

QImage LoadPicture(std::string_view name, const std::string& base) {
    std::optional<std::string> path = FindFileNoCase(name, base);
    if (!path) return {};
    QImageReader reader(QString::fromStdString(*path));
    QImage image = reader.read();
    if (image.isNull()) return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace zanfaro::platform
