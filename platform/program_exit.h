#pragma once
// Immediate process exit, and the fatal-error path (a box titled "ERROR" with the
// stop icon, then exit), made testable.

#include <functional>
#include <string_view>

class QWidget;

namespace zanfaro::platform {

// Ends the process at once with `code` (output streams flushed, no destructors run).
// When a test exit hook is set, calls it instead and RETURNS: callers must return
// right after calling this.
void ExitProgram(int code);

// Shows `text` in a message box titled "ERROR" with the stop icon, then
// ExitProgram(`code`). Returns only under a test exit hook.
void FatalError(QWidget* parent, std::string_view text, int code = 0);

// For tests: when set, ExitProgram calls it with the code instead of exiting.
void SetExitHook(std::function<void(int code)> hook);

}  // namespace zanfaro::platform
