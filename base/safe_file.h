// Whole-file replacement that never leaves a half-written file under the final name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace zanfaro {

// Writes bytes to a temporary file of this writer's own, named from temporary, flushes them to
// disk and renames it over target. Two writers at once each use their own temporary file, so
// neither removes or overwrites the other's. A target that is a symbolic link is replaced where
// the link leads (the temporary file then sits beside that file), so the link stays a link.
// false on any failure; the target is then untouched and the temporary file removed.
bool ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                 std::span<const std::uint8_t> bytes);

// Removes the temporary files named from temporary that writers killed half-way left behind.
// Only for a caller that holds the lock every writer of that file takes (ExclusiveLock):
// then no temporary file of another writer can be in use.
void RemoveOrphanTemporaries(const std::filesystem::path& temporary);

// The whole content of a regular file (or of one a link leads to); nullopt when it cannot be
// opened or read, or is not a regular file: a FIFO, a device or a folder is never read, so a
// reader never waits on one.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& file);

// An exclusive lock on a lock file (created when missing), held until destruction. Every
// process that takes the lock of the same file waits for the one that holds it (or, told not
// to wait, goes without it); the lock is released by the system if its holder dies.
class ExclusiveLock {
  public:
    explicit ExclusiveLock(const std::filesystem::path& file, bool wait = true);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;

    // true when the lock is held; false when the lock file could not be opened or locked.
    bool Held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace zanfaro
