// --help, --version and unknown options on every program, run as a person runs them from a
// terminal without a display: nothing may open a window before it answers.
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <string>

#include "version.h"

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

// The program of the game folder with these arguments, without a display.
Result RunProgram(const char* program, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", "xcb");  // a window would fail here, with another code
    p.setProcessEnvironment(env);
    p.start(QString(ZANFARO_GAME_DIR) + "/" + program, args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    Result r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

constexpr const char* kPrograms[] = {"Zanfaro4", "zfr4cl", "zfr4set",
                                     "zfr4bvc",  "zfr4cv", "zfr4sv"};

TEST(CommandLine, EveryProgramAnswersHelpVersionAndUnknownOptions) {
    for (const char* program : kPrograms) {
        SCOPED_TRACE(program);
        const std::string version = std::string(program) + " (Zanfaro 4) " + kVersionZanfaro + "\n";
        for (const char* option : {"--version", "-v"}) {
            Result r = RunProgram(program, {option});
            EXPECT_EQ(r.code, 0) << r.err;
            EXPECT_EQ(r.out, version);
        }
        for (const char* option : {"--help", "-h"}) {
            Result r = RunProgram(program, {option});
            EXPECT_EQ(r.code, 0) << r.err;
            EXPECT_NE(r.out.find(std::string("so: ") + program), std::string::npos) << r.out;
            EXPECT_NE(r.out.find("--version"), std::string::npos) << r.out;
        }
        Result r = RunProgram(program, {"0", "--no-such-option"});
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(std::string("so: ") + program), std::string::npos) << r.err;
    }
}

// The parser in the program: start modes and the toolkit's own options go on to the program.
TEST(CommandLine, StartModesAndToolkitOptionsPassThrough) {
    const zanfaro::platform::ProgramHelp help{"zfr4cl", "", "0|1|2|3 [direccion]", {}};
    struct Case {
        std::vector<std::string> args;
        std::optional<int> result;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"0"}, std::nullopt},
        {{"3", "192.168.1.20"}, std::nullopt},
        {{"-platform", "offscreen", "2"}, std::nullopt},
        {{"-style=fusion", "-reverse", "1"}, std::nullopt},
        {{"--platform", "xcb", "0"}, std::nullopt},
        {{"0", "--help"}, 0},
        {{"-x", "0"}, 2},
        {{"-platform"}, 2},  // a toolkit option without its value
    };
    for (const Case& c : cases) {
        std::vector<std::string> storage = {"zfr4cl"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& s : storage) argv.push_back(s.data());
        argv.push_back(nullptr);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const auto result =
            zanfaro::platform::HandleCommandLine(int(storage.size()), argv.data(), help);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result) << (c.args.empty() ? "" : c.args[0]);
    }
}

}  // namespace
