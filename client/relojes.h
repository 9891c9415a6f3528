#pragma once
// The window's timers, by id (see client/ui/fases.h), as the pieces of the
// client arm them: the window owns them and runs each one's step.

/// Arms, stops and asks after the window's timers.
class TRelojes {
  public:
    virtual ~TRelojes() = default;
    /// Arms timer `id` to fire every `ms` milliseconds (again from now if it ran).
    virtual void ArmarTimer(int id, int ms) = 0;
    virtual void PararTimer(int id) = 0;
    virtual bool TimerActivo(int id) const = 0;
};
