#include "platform/process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cctype>

#include "platform/picture_files.h"

namespace zanfaro::platform {
namespace {

QStringList ToArgs(const std::vector<std::string>& args) {
    QStringList list;
    for (const std::string& a : args) list << QString::fromStdString(a);
    return list;
}

bool EndsWithExe(const std::string& name) {
    // Without this test, size() - 4 would wrap round for a shorter name and substr would throw.
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".exe";
}

// The processes of programs that may outlive this one hang here: deleting a QProcess kills
// its program, so they are never deleted while it runs, and a process that ends deletes
// itself. The holder is never destroyed, which keeps them owned rather than leaked.
QObject* Holder() {
    static QObject* const holder = new QObject;
    return holder;
}

}  // namespace

std::string ProgramPath(std::string_view name_in) {
    std::string name(name_in);
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." ||
        name == "..")
        return {};
    if (EndsWithExe(name)) name.resize(name.size() - 4);
    // ".exe" alone is cut down to nothing here; going on would give the path of the folder itself.
    if (name.empty()) return {};
    const std::string dir = QCoreApplication::applicationDirPath().toStdString();
    // The names are written in any case; the files on disk are lower case.
    if (std::optional<std::string> found = FindFileNoCase(name, dir)) return *found;
    // No match still gives a non-empty path, so callers must test for an executable file and not
    // just for an empty result.
    return dir + "/" + name;
}

bool StartProgram(std::string_view name, const std::vector<std::string>& args) {
    const std::string path = ProgramPath(name);
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isExecutable()) return false;
    return QProcess::startDetached(QString::fromStdString(path), ToArgs(args));
}

bool StartWatchedProgram(std::string_view name, const std::vector<std::string>& args,
                         std::function<void(int exit_code)> ended) {
    const std::string path = ProgramPath(name);
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isExecutable()) return false;
    // Never deleted while this process runs: the program must be free to outlive this one.
    auto* process = new QProcess(Holder());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, ended](int code, QProcess::ExitStatus status) {
                         if (ended) ended(status == QProcess::NormalExit ? code : -1);
                         process->deleteLater();
                     });
    process->start(QString::fromStdString(path), ToArgs(args));
    if (process->waitForStarted(-1)) return true;
    delete process;
    return false;
}

ReadyResult StartProgramAndReadLine(std::string_view name, const std::vector<std::string>& args,
                                    std::chrono::milliseconds timeout) {
    ReadyResult r;
    const std::string path = ProgramPath(name);
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isExecutable()) return r;
    // Never deleted while the program runs (see Holder); its end deletes it.
    auto* process = new QProcess(Holder());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(QString::fromStdString(path), ToArgs(args));
    if (!process->waitForStarted(-1)) {
        delete process;
        return r;
    }
    r.started = true;
    QDeadlineTimer until(timeout);
    while (!process->canReadLine() && process->state() == QProcess::Running && !until.hasExpired())
        process->waitForReadyRead(static_cast<int>(std::max<qint64>(1, until.remainingTime())));
    if (process->canReadLine()) {
        r.line = process->readLine().trimmed().toStdString();
        process->closeReadChannel(QProcess::StandardOutput);
    } else if (process->state() == QProcess::NotRunning) {
        r.exit_code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    }
    return r;
}

namespace {

// Swallows mouse and key input of the window while it waits for a program; paint
// and timer events pass, so the window still repaints.
class InputBlocker : public QObject {
  public:
    // Returning true stops the event before the widget sees it. Close is among them, so the user
    // cannot close the window during the wait.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::Close:
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

RunResult RunProgramAndWait(std::string_view name, const std::vector<std::string>& args,
                            QWidget* window) {
    const std::string path = ProgramPath(name);
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isExecutable()) return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) loop.quit();
    });
    process.start(QString::fromStdString(path), ToArgs(args));
    if (!process.waitForStarted(-1)) return {};
    InputBlocker blocker;
    // Every window of the program, so neither a menu nor the frame takes input.
    QList<QPointer<QObject>> blocked;
    if (window) {
        QWidget* top = window->window();
        top->installEventFilter(&blocker);
        // The nested loop runs timers and other handlers that may delete a widget; its QPointer
        // then turns null and is skipped when the filters are removed.
        blocked << top;
        for (QWidget* child : top->findChildren<QWidget*>()) {
            child->installEventFilter(&blocker);
            blocked << child;
        }
    }
    // If the end was already noticed, quit() came before exec() and had no effect, so entering the
    // loop would wait forever.
    if (process.state() != QProcess::NotRunning) loop.exec();
    for (const QPointer<QObject>& o : blocked)
        if (o) o->removeEventFilter(&blocker);
    RunResult result{true, -1};
    // QProcess gives a meaningful exit code only after a normal exit; a crash leaves started true
    // with -1.
    if (process.exitStatus() == QProcess::NormalExit) result.exit_code = process.exitCode();
    return result;
}

}  // namespace zanfaro::platform
