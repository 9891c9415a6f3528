#include "platform/window_timers.h"

#include <QTimer>
#include <map>

namespace zanfaro::platform {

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
    impl_->TimerFor(id).start(ms < 0 ? 0 : ms);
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
