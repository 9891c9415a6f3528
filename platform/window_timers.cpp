#include "platform/window_timers.h"

#include <QTimer>
#include <algorithm>
#include <map>

namespace zanfaro::platform {

namespace {
constexpr int kMinimumIntervalMs = 10;
}

// Timers are kept once made and only stopped by Kill: a handler that kills the
// timer whose tick it is handling must not delete the object emitting the tick.
class WindowTimers::Impl {
  public:
    explicit Impl(std::function<void(int)> handler) : handler_(std::move(handler)) {}

    QTimer& TimerFor(int id) {
        auto& slot = timers_[id];
        if (!slot) {
            slot = std::make_unique<QTimer>();
            slot->setTimerType(Qt::PreciseTimer);
            QObject::connect(slot.get(), &QTimer::timeout, [this, id] {
                if (handler_) handler_(id);
            });
        }
        return *slot;
    }

    std::function<void(int)> handler_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};

WindowTimers::WindowTimers(std::function<void(int id)> handler)
    : impl_(std::make_unique<Impl>(std::move(handler))) {}

WindowTimers::~WindowTimers() = default;

void WindowTimers::Set(int id, int ms) {
    // The old timers never ticked faster than every 10 ms; a 0 ms Qt timer would
    // tick on every pass of the event loop and spin.
    impl_->TimerFor(id).start(std::max(ms, kMinimumIntervalMs));
}

bool WindowTimers::Kill(int id) {
    auto it = impl_->timers_.find(id);
    if (it == impl_->timers_.end() || !it->second->isActive()) return false;
    it->second->stop();
    return true;
}

void WindowTimers::KillAll() {
    for (auto& [id, timer] : impl_->timers_) timer->stop();
}

bool WindowTimers::IsActive(int id) const {
    auto it = impl_->timers_.find(id);
    return it != impl_->timers_.end() && it->second->isActive();
}

}  // namespace zanfaro::platform
