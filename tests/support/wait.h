// Waiting for something another process, thread or the event loop will do.
#pragma once

#include <chrono>
#include <functional>

namespace support {

// A wait that a loaded machine can still meet: what takes milliseconds on a quiet one.
inline constexpr std::chrono::seconds kPatience{10};

// Polls done() until it holds or the time is up; whether it held. Between two polls it calls
// between (a pause of a few milliseconds when none is given: a test with an event loop passes
// one that runs the loop, see qt_wait.h).
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience,
               const std::function<void()>& between = {});

}  // namespace support
