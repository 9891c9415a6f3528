#include "platform/file_stamp.h"

#include <sys/stat.h>

#include <ctime>

namespace zanfaro::platform {
namespace {

// File systems keep times in coarse ticks (a few milliseconds, or whole seconds on
// some); a second is beyond every tick in use.
constexpr std::int64_t kClockTickNs = 1'000'000'000;

std::int64_t Nanos(const timespec& t) {
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
                     Nanos(st.st_mtim),        Nanos(st.st_ctim),        S_ISDIR(st.st_mode)};
}

std::int64_t WallClockNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanos(now);
}

bool Settled(const FileStamp& stamp, std::int64_t read_ns) {
    const std::int64_t last =
        stamp.modified_ns > stamp.changed_ns ? stamp.modified_ns : stamp.changed_ns;
    return read_ns - last >= kClockTickNs;
}

}  // namespace zanfaro::platform
