/*
 * Polls by the steady clock, which changes of the system time do not move.
 */
#include "tests/support/wait.h"

#include <thread>

namespace support {

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
               const std::function<void()>& between) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        if (between)
            between();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A last look, the only one when limit is 0.
    return done();
}

}  // namespace support
