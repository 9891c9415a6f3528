#pragma once
// Modal message boxes, with a seam for tests that answers them instead of showing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace zanfaro::platform {

enum class MbIcon { None, Stop, Exclamation, Information, Question };
enum class MbButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// The buttons' results, with the old values.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// The captions of the Abort, Retry and Ignore buttons, in the order they are shown.
inline constexpr const char* kAbortRetryIgnoreCaptions[3] = {"Abortar", "Reintentar", "Ignorar"};

// One message box as asked for.
struct MessageBoxCall {
    std::string title;
    std::string text;
    MbIcon icon = MbIcon::None;
    MbButtons buttons = MbButtons::Ok;
};

// Shows a modal message box and returns the button pressed (IDOK...). Closing it
// without a button gives IDCANCEL, or IDOK when it has only OK (IDNO for Yes/No, IDABORT
// for Abort/Retry/Ignore). An empty title shows a box without caption.
int ShowMessageBox(QWidget* parent, std::string_view text, std::string_view title = {},
                   MbIcon icon = MbIcon::None, MbButtons buttons = MbButtons::Ok);

// When set, every message box goes to the hook instead of the screen, and its
// answer is the box's result. Unset (an empty function) = real boxes again.
using MessageBoxHook = std::function<int(const MessageBoxCall&)>;
void SetMessageBoxHook(MessageBoxHook hook);

// For tests of whole programs: when the environment variable
// ZANFARO_MESSAGEBOX_LOG names a file and no hook is set, every box is appended to
// it as one line "title<TAB>text" (line breaks in the text written as "\n") and
// answered with its first button (IDOK, IDYES, IDRETRY or IDABORT) unshown.
inline constexpr const char* kMessageBoxLogVariable = "ZANFARO_MESSAGEBOX_LOG";

// For tests: while alive, records every message box and answers it with `answer`.
class MessageBoxRecorder {
  public:
    explicit MessageBoxRecorder(int answer = IDOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<MessageBoxCall>& calls() const { return calls_; }
    void set_answer(int answer) { answer_ = answer; }

  private:
    std::vector<MessageBoxCall> calls_;
    int answer_;
};

}  // namespace zanfaro::platform
