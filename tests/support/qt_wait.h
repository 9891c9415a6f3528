// Waiting while the toolkit's event loop runs: for tests whose sockets, timers or windows need
// it to make progress. Header only, for tests that link the toolkit anyway.
#pragma once

#include <QEventLoop>
#include <QTimer>

#include "tests/support/wait.h"

namespace support {

// WaitUntil, running the event loop between two polls: it sleeps in the loop until an event
// comes or a couple of milliseconds pass, so the wait neither spins nor lags.
inline bool WaitProcessingEvents(const std::function<bool()>& done,
                                 std::chrono::milliseconds limit = kPatience) {
    return WaitUntil(done, limit, [] {
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    });
}

}  // namespace support
