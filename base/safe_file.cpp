#include "base/safe_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace zanfaro {

namespace {

// The most links followed to reach a file, as the system's own limit for a path.
constexpr int kMaxLinks = 40;

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename itself must reach the disk too, or a crash could bring the old name back.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temporary names are the given name, a dot, the writer's process id and a number of the
// process's own: unique among the writers at one moment.
std::filesystem::path TemporaryName(const std::filesystem::path& temporary) {
    static std::atomic<unsigned> next{0};
    return temporary.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(next++);
}

// Creates a temporary file of this writer's own. O_EXCL never writes through a file or a
// link someone left under the name; a name in use is skipped for the next one.
int CreateTemporary(const std::filesystem::path& temporary, std::filesystem::path& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(temporary);
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Where a path's chain of symbolic links ends: the path itself when it is no link. The end may
// not exist yet (a link to a file still to be made). nullopt for a loop.
std::optional<std::filesystem::path> LinkEnd(std::filesystem::path path) {
    std::error_code ec;
    for (int links = 0; links < kMaxLinks; ++links) {
        if (!std::filesystem::is_symlink(path, ec)) return path;
        const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
        if (ec) return std::nullopt;
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return std::nullopt;
}

}  // namespace

bool ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                 std::span<const std::uint8_t> bytes) {
    // Renaming over a link would replace the link with a plain file and leave the file it
    // names behind, old: the player's link to a notebook kept elsewhere would silently fork.
    const std::optional<std::filesystem::path> end = LinkEnd(target);
    if (!end) return false;
    // A rename stays within one folder's file system: the temporary file goes beside the end.
    const std::filesystem::path beside =
        *end == target ? temporary : end->parent_path() / temporary.filename();
    std::filesystem::path name;
    int fd = CreateTemporary(beside, name);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(name.c_str(), end->c_str()) == 0;
    if (!ok) {
        ::unlink(name.c_str());
        return false;
    }
    SyncFolder(end->parent_path());
    return true;
}

void RemoveOrphanTemporaries(const std::filesystem::path& temporary) {
    const std::string prefix = temporary.filename().string() + ".";
    const auto folder = temporary.has_parent_path() ? temporary.parent_path() : ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) ::unlink(it->path().c_str());
    }
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& file) {
    // Opened without waiting: opening a FIFO for reading would otherwise block until some
    // writer came, and a program reading its notebook would hang before its window opens.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    if (failed) return std::nullopt;
    return bytes;
}

ExclusiveLock::ExclusiveLock(const std::filesystem::path& file, bool wait) {
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) return;
    int r;
    while ((r = ::flock(fd_, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    held_ = r == 0;
}

ExclusiveLock::~ExclusiveLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the file releases the lock
}

}  // namespace zanfaro
