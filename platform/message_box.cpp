#include "platform/message_box.h"

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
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

// The caption of a box's window. An empty caption would be replaced by the program's name
// on the title bar, so a box meant to have none gets a blank one.
QString BoxTitle(std::string_view title) {
    return title.empty() ? QStringLiteral(" ") : ToQString(title);
}

// Abort, Retry and Ignore, with Spanish captions and in this order: as buttons of one role,
// so that no platform layout reorders them.
std::vector<QAbstractButton*> AddAbortRetryIgnore(QMessageBox& box) {
    std::vector<QAbstractButton*> added;
    for (const char* caption : kAbortRetryIgnoreCaptions)
        added.push_back(box.addButton(QString::fromUtf8(caption), QMessageBox::ActionRole));
    box.setEscapeButton(added.front());
    return added;
}

}  // namespace

int ShowMessageBox(QWidget* parent, std::string_view text, std::string_view title, MbIcon icon,
                   MbButtons buttons) {
    const MessageBoxCall call{std::string(title), std::string(text), icon, buttons};
    if (MessageBoxHook hook = Hook()) return hook(call);
    if (std::optional<int> logged = AnswerFromLog(call)) return *logged;
    QMessageBox box(ToQtIcon(icon), BoxTitle(title), ToQString(text), QMessageBox::NoButton,
                    parent);
    // Texts can carry what a peer or a server sent: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    const std::vector<ButtonRow> rows = ButtonsOf(buttons);
    std::vector<QAbstractButton*> added;
    if (buttons == MbButtons::AbortRetryIgnore)
        added = AddAbortRetryIgnore(box);
    else
        for (const ButtonRow& row : rows) added.push_back(box.addButton(row.qt));
    box.setDefaultButton(qobject_cast<QPushButton*>(added.front()));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (clicked && clicked == added[i]) return rows[i].id;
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
