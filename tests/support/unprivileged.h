// Running a piece of a test without root's power to ignore file permissions, so that a test of
// an unwritable file or folder means the same as root (as CI runs) as for anyone else.
#pragma once

#include <functional>

namespace support {

// Runs work and gives back what it returned: in this process when it is not root; as root, in
// a child process that has dropped to the unprivileged "nobody" user first (work must then
// tell its outcome by what it returns; -1 when the child could not drop or died).
int AsUnprivileged(const std::function<int()>& work);

}  // namespace support
