#pragma once
// Window timers by number, as SetTimer/KillTimer gave them: each id has at most one
// timer; setting an id again restarts it with the new interval; ticks do not pile
// up; every tick calls the handler with the id on the owning (GUI) thread.

#include <functional>
#include <memory>

namespace zanfaro::platform {

class WindowTimers {
  public:
    // `handler(id)` receives every tick; it may set or kill any timer, itself too.
    explicit WindowTimers(std::function<void(int id)> handler);
    ~WindowTimers();
    WindowTimers(const WindowTimers&) = delete;
    WindowTimers& operator=(const WindowTimers&) = delete;

    // Starts (or restarts) timer `id` to tick every `ms` milliseconds (10 at least).
    void Set(int id, int ms);
    // Stops timer `id`; unknown ids are ignored. Returns whether it was running.
    bool Kill(int id);
    void KillAll();
    bool IsActive(int id) const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zanfaro::platform
