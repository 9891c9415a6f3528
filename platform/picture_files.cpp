#include "platform/picture_files.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "platform/file_stamp.h"
#include "platform/game_folder.h"
#include "platform/picture_cache.h"
#include "platform/picture_sets.h"
#include "platform/raster_ops.h"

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

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The names of one folder by their lower-case form, each list in name order, as
// read at `read_ns` from the folder with `stamp`.
struct FolderMemory {
    FileStamp stamp;
    std::int64_t read_ns = 0;
    std::unordered_map<std::string, std::vector<std::string>> names;
};

// Enough for every folder a program reads pictures and sounds from; past it the
// memory starts again rather than growing.
constexpr std::size_t kMaxFolders = 256;
constexpr std::size_t kMaxNames = 4096;

const FolderMemory* Remember(const fs::path& dir) {
    thread_local std::unordered_map<std::string, FolderMemory> folders;
    const std::string key = dir.string();
    const std::optional<FileStamp> stamp = StampOf(key);
    if (!stamp || !stamp->folder) {
        folders.erase(key);
        return nullptr;
    }
    auto it = folders.find(key);
    if (it != folders.end() && it->second.stamp == *stamp && Settled(*stamp, it->second.read_ns))
        return &it->second;
    if (it == folders.end() && folders.size() >= kMaxFolders) folders.clear();
    FolderMemory memory{*stamp, WallClockNs(), {}};
    std::error_code ec;
    for (fs::directory_iterator entry(dir, ec), end; !ec && entry != end; entry.increment(ec)) {
        std::string name = entry->path().filename().string();
        memory.names[Lower(name)].push_back(std::move(name));
    }
    for (auto& [lower, list] : memory.names) std::sort(list.begin(), list.end());
    return &(folders[key] = std::move(memory));
}

// The entry of `dir` whose name matches `part` without regard to case. An exact
// match wins, so folders holding both "a.bmp" and "A.BMP" stay predictable.
std::optional<fs::path> ScanFolder(const fs::path& dir, const std::string& part) {
    std::error_code ec;
    fs::path exact = dir / part;
    if (fs::exists(exact, ec)) return exact;
    std::optional<fs::path> found;
    const std::string lower = Lower(part);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (Lower(entry) == lower && (!found || entry < found->filename().string()))
            found = it->path();
    }
    return found;
}

std::optional<fs::path> MatchInFolder(const fs::path& dir, const std::string& part) {
    if (!KeepingPictures()) return ScanFolder(dir, part);
    const FolderMemory* memory = Remember(dir);
    if (!memory) return std::nullopt;
    auto it = memory->names.find(Lower(part));
    if (it == memory->names.end()) return std::nullopt;
    const std::vector<std::string>& list = it->second;
    const bool exact = std::binary_search(list.begin(), list.end(), part);
    return dir / (exact ? part : list.front());
}

// The name of the same picture in the twice-size set: its folder's name with the
// set's suffix. Nothing for a name without a folder.
std::optional<std::string> HiResName(std::string_view name) {
    const std::size_t cut = name.find_last_of("\\/");
    if (cut == std::string_view::npos) return std::nullopt;
    std::size_t folder_end = cut;
    while (folder_end > 0 && (name[folder_end - 1] == '/' || name[folder_end - 1] == '\\'))
        --folder_end;
    if (folder_end == 0) return std::nullopt;
    std::string out(name.substr(0, folder_end));
    out += kHiResSuffix;
    out += name.substr(folder_end);
    return out;
}

// One resolved name: the real path, and the folders in which a component matched
// in another case, with their stamps. While those folders and the file itself stay
// as they were, the same name resolves to the same path: a component that matched
// exactly keeps winning whatever is added beside it.
struct NameMemory {
    std::string path;
    std::vector<std::pair<std::string, FileStamp>> folders;
    std::int64_t resolved_ns = 0;
};

struct Resolution {
    std::optional<std::string> path;
    std::vector<std::string> other_case_folders;
};

// Walks the components of a name from the folder `at`; no path when one does not exist.
Resolution ResolveFrom(const std::vector<std::string>& parts, fs::path at) {
    Resolution r;
    for (const std::string& part : parts) {
        if (part == "." || part == "..") {
            at /= part;
            continue;
        }
        std::optional<fs::path> next = MatchInFolder(at, part);
        if (!next) return r;
        if (next->filename() != part) r.other_case_folders.push_back(at.string());
        at = std::move(*next);
    }
    r.path = at.lexically_normal().string();
    return r;
}

Resolution Resolve(std::string_view name, const std::string& base) {
    if (name.empty()) return {};
    const bool absolute = name.front() == '/';
    const std::vector<std::string> parts = SplitComponents(name);
    Resolution r =
        ResolveFrom(parts, absolute ? fs::path("/") : fs::path(base.empty() ? "." : base));
    // An installed program started from elsewhere finds its pictures in its own game folder.
    if (!r.path && !absolute && base.empty()) r = ResolveFrom(parts, GameFolder());
    if (r.path && !absolute && base.empty() && r.path->rfind("./", 0) == 0) r.path->erase(0, 2);
    return r;
}

bool StillHolds(const NameMemory& m) {
    for (const auto& [folder, stamp] : m.folders) {
        const std::optional<FileStamp> now = StampOf(folder);
        if (!now || *now != stamp || !Settled(stamp, m.resolved_ns)) return false;
    }
    return StampOf(m.path).has_value();
}

}  // namespace

std::optional<std::string> FindFileNoCase(std::string_view name, const std::string& base) {
    if (!KeepingPictures()) return Resolve(name, base).path;
    thread_local std::unordered_map<std::string, NameMemory> names;
    std::string key(name);
    key.push_back('\0');
    key += base;
    if (auto it = names.find(key); it != names.end()) {
        if (StillHolds(it->second)) return it->second.path;
        names.erase(it);
    }
    const std::int64_t now = WallClockNs();
    Resolution r = Resolve(name, base);
    if (!r.path) return std::nullopt;
    NameMemory memory{*r.path, {}, now};
    for (std::string& folder : r.other_case_folders) {
        std::optional<FileStamp> stamp = StampOf(folder);
        if (!stamp) return r.path;
        memory.folders.emplace_back(std::move(folder), *stamp);
    }
    if (names.size() >= kMaxNames) names.clear();
    names.emplace(std::move(key), std::move(memory));
    return r.path;
}

std::optional<PictureFile> FindPicture(std::string_view name, double scale,
                                       const std::string& base) {
    auto find = [&](std::string_view n) -> std::optional<std::string> {
        if (IsResourceName(n)) {
            std::string path(n);
            if (QFile::exists(QString::fromStdString(path))) return path;
            return std::nullopt;
        }
        return FindFileNoCase(n, base);
    };
    if (scale > 1.0)
        if (std::optional<std::string> hires = HiResName(name))
            if (std::optional<std::string> path = find(*hires))
                return PictureFile{std::move(*path), kHiResScale};
    if (std::optional<std::string> path = find(name)) return PictureFile{std::move(*path), 1};
    return std::nullopt;
}

QImage LoadPictureForScale(std::string_view name, double scale, const std::string& base) {
    std::optional<PictureFile> file = FindPicture(name, scale, base);
    if (!file) return {};
    return ToRgb32(DecodedPicture(file->path, file->set_scale));
}

}  // namespace zanfaro::platform
