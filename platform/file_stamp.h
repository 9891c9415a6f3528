#pragma once
// What the file system says about a file or folder, to tell whether it changed
// since it was last read without reading it again.

#include <cstdint>
#include <optional>
#include <string>

namespace zanfaro::platform {

// The identity and status of a file: the same stamp means the same bytes, unless
// the file was rewritten within one tick of the file system's clock (see Settled).
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    bool folder = false;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of `path`, or nothing when it does not exist.
std::optional<FileStamp> StampOf(const std::string& path);

// The wall clock in nanoseconds, as the file system stamps times.
std::int64_t WallClockNs();

// True when a file read at `read_ns` with this stamp cannot have been changed since
// without changing its stamp: its last change lies far enough before the read that
// a later write falls into a later tick of the file system's clock.
bool Settled(const FileStamp& stamp, std::int64_t read_ns);

}  // namespace zanfaro::platform
