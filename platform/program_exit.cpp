#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/message_box.h"

namespace zanfaro::platform {
namespace {

std::function<void(int)>& Hook() {
    static std::function<void(int)> hook;
    return hook;
}

}  // namespace

void ExitProgram(int code) {
    if (std::function<void(int)> hook = Hook()) {
        hook(code);
        return;
    }
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // At once, as the old exit did: no window or socket object is torn down on the
    // way out, so none of their handlers can run after the fatal error.
    std::_Exit(code);
}

void FatalError(QWidget* parent, std::string_view text, int code) {
    ShowMessageBox(parent, text, "ERROR", MbIcon::Stop, MbButtons::Ok);
    ExitProgram(code);
}

void SetExitHook(std::function<void(int code)> hook) {
    Hook() = std::move(hook);
}

}  // namespace zanfaro::platform
