// Driving programs in real windows as a person would (xdotool): start them, find their
// windows, click, press keys. Every window test runs on an X display of its own.
#pragma once

#include <unistd.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/free_port.h"
#include "tests/support/wait.h"

namespace desktop {

// Whether this process has an X display and xdotool to drive it. A window test without them
// fails with kNoDesktop: a test that cannot run is not a pass.
inline constexpr const char* kNoDesktop =
    "needs an X display (tests/own_display starts one) and xdotool (scripts/deps.sh installs it)";
inline bool HasDesktop() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") &&
           !QStandardPaths::findExecutable("xdotool").isEmpty();
}

// The standard output of a program run to its end, trimmed.
inline std::string Output(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(10000);
    return p.readAllStandardOutput().trimmed().toStdString();
}

// A window or a program start normally comes in well under a second; a loaded machine may take
// many seconds, so the waits are generous.
inline constexpr int kWindowWait = 60;

// The visible window of process pid (of any program when pid is 0) whose title matches the
// regular expression, waiting for it up to `segundos` (0: looks once); empty when none.
inline QString Window(qint64 pid, const QString& titulo, int segundos = kWindowWait) {
    QStringList args{"search", "--all", "--onlyvisible"};
    if (pid != 0) args << "--pid" << QString::number(pid);
    args << "--name" << titulo;
    std::string id;
    support::WaitUntil([&] { return !(id = Output("xdotool", args)).empty(); },
                       std::chrono::seconds(segundos));
    return QString::fromStdString(id.substr(0, id.find('\n')));
}

// Width and height of a window.
inline std::pair<int, int> Size(const QString& ventana) {
    const std::string g = Output("xdotool", {"getwindowgeometry", ventana});
    const auto p = g.find("Geometry:");
    if (p == std::string::npos) return {0, 0};
    const auto x = g.find('x', p);
    return {std::stoi(g.substr(p + 9)), std::stoi(g.substr(x + 1))};
}

inline void Click(const QString& ventana, int x, int y) {
    Output("xdotool", {"mousemove", "--window", ventana, QString::number(x), QString::number(y),
                       "click", "1"});
}

// Gives the window the keyboard and presses the keys, one after the other.
inline void Keys(const QString& ventana, const QStringList& teclas) {
    Output("xdotool", {"windowfocus", "--sync", ventana});
    Output("xdotool", QStringList{"key", "--delay", "40"} + teclas);
}

// What a folder holds apart from hidden entries (the desktop's own, such as ~/.config of the sound
// server, when the folder is also the home folder).
inline std::vector<std::string> VisibleEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string n = e.path().filename().string();
        if (n.empty() || n[0] != '.') names.push_back(n);
    }
    return names;
}

// A started program that is ended when the test ends.
struct Program {
    QProcess p;
    ~Program() {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
};

}  // namespace desktop
