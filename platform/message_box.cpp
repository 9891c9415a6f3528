#include "platform/message_box.h"

#include <QFile>
#include <QMessageBox>
#include <optional>

#include "platform/text.h"

namespace zanfaro::platform {
namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

QMessageBox::Icon ToQtIcon(MbIcon icon) {
    switch (icon) {
        case MbIcon::Stop:
            return QMessageBox::Critical;
        case MbIcon::Exclamation:
            return QMessageBox::Warning;
        case MbIcon::Information:
            return QMessageBox::Information;
        case MbIcon::Question:
            return QMessageBox::Question;
        case MbIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonRow {
    QMessageBox::StandardButton qt;
    int id;
};

std::vector<ButtonRow> ButtonsOf(MbButtons buttons) {
    switch (buttons) {
        case MbButtons::Ok:
            return {{QMessageBox::Ok, IDOK}};
        case MbButtons::OkCancel:
            return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        case MbButtons::YesNo:
            return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        case MbButtons::YesNoCancel:
            return {{QMessageBox::Yes, IDYES},
                    {QMessageBox::No, IDNO},
                    {QMessageBox::Cancel, IDCANCEL}};
        case MbButtons::RetryCancel:
            return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        case MbButtons::AbortRetryIgnore:
            return {{QMessageBox::Abort, IDABORT},
                    {QMessageBox::Retry, IDRETRY},
                    {QMessageBox::Ignore, IDIGNORE}};
    }
    return {{QMessageBox::Ok, IDOK}};
}

// What closing the box without a button means.
int EscapeResult(MbButtons buttons) {
    switch (buttons) {
        case MbButtons::Ok:
            return IDOK;
        case MbButtons::YesNo:
            return IDNO;
        case MbButtons::AbortRetryIgnore:
            return IDABORT;
        default:
            return IDCANCEL;
    }
}

// Logs the box to the file named by the environment and gives its first button.
std::optional<int> AnswerFromLog(const MessageBoxCall& call) {
    const QByteArray path = qgetenv(kMessageBoxLogVariable);
    if (path.isEmpty()) return std::nullopt;
    QFile log(QString::fromLocal8Bit(path));
    if (log.open(QIODevice::Append)) {
        QByteArray line = QByteArray::fromStdString(call.title) + '\t' +
                          QByteArray::fromStdString(call.text).replace('\n', "\\n") + '\n';
        log.write(line);
    }
    return ButtonsOf(call.buttons).front().id;
}

}  // namespace

int ShowMessageBox(QWidget* parent, std::string_view text, std::string_view title, MbIcon icon,
                   MbButtons buttons) {
    const MessageBoxCall call{std::string(title), std::string(text), icon, buttons};
    if (MessageBoxHook hook = Hook()) return hook(call);
    if (std::optional<int> logged = AnswerFromLog(call)) return *logged;
    QMessageBox box(ToQtIcon(icon), ToQString(title), ToQString(text), QMessageBox::NoButton,
                    parent);
    // Texts can carry what a peer or a server sent: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    const std::vector<ButtonRow> rows = ButtonsOf(buttons);
    for (const ButtonRow& row : rows) box.addButton(row.qt);
    box.setDefaultButton(rows.front().qt);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const ButtonRow& row : rows)
        if (clicked && box.standardButton(clicked) == row.qt) return row.id;
    return EscapeResult(buttons);
}

void SetMessageBoxHook(MessageBoxHook hook) {
    Hook() = std::move(hook);
}

MessageBoxRecorder::MessageBoxRecorder(int answer) : answer_(answer) {
    SetMessageBoxHook([this](const MessageBoxCall& call) {
        calls_.push_back(call);
        return answer_;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    SetMessageBoxHook({});
}

}  // namespace zanfaro::platform
