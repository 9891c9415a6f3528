// Client memory benchmark: the real zfr4cl plays a whole game against the
// real zfr4sv 0 on the X display of the run, driven with the mouse as a
// person would (xdotool): the presentation, the start button, a bid in each
// bid dialog, Oros when it has to name the trump, cards of the hand in turn,
// the notices and the result at the end. Prints the client's peak resident
// memory (VmHWM, shared libraries included) and beside it the peak of its own
// memory (the private pages of /proc/PID/smaps_rollup, which no other process
// maps) for each program folder and each scale (QT_SCALE_FACTOR), and what the
// highest sample was made of.
// Usage: bench_client_memory [--escala F]... [--semilla N] [--xvfb] [--carpeta DIR]...
// Scales 1 and 2 when none is given. Games are played one after another on
// the display of the run, which needs room for the table at the largest
// scale (xvfb-run -a -s "-screen 0 2048x1536x24"); with --xvfb every game
// gets an Xvfb of its own and all are played at once (memory does not move
// with the load, and a game takes minutes).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/bench/client_run.h"
#include "tests/support/files.h"

namespace {

using namespace zanfaro::bench;
using Clock = std::chrono::steady_clock;

// A whole game with a person's pace takes minutes; this is far beyond it.
constexpr auto kGameLimit = std::chrono::minutes(30);
constexpr auto kStep = std::chrono::milliseconds(100);
constexpr int kWholeGame = 27;

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

int Count(const std::string& text, const std::string& word) {
    int n = 0;
    for (auto p = text.find(word); p != std::string::npos; p = text.find(word, p + 1)) ++n;
    return n;
}

void Sleep(std::chrono::milliseconds ms) {
    std::this_thread::sleep_for(ms);
}

// The client's windows as a person sees them, in device pixels: every
// position of the 1x layout is multiplied by the scale.
class Driver {
  public:
    Driver(pid_t pid, double scale, const std::string& display)
        : pid(pid),
          scale(scale),
          xdotool((display.empty() ? "" : "DISPLAY=" + display + " ") + "xdotool ") {}

    // The visible window of the client whose title matches `title` (a
    // regular expression), or empty.
    std::string Window(const std::string& title) const {
        const std::string s = Output(xdotool + "search --all --onlyvisible --pid " +
                                     std::to_string(pid) + " --name '" + title + "' 2>/dev/null");
        return s.substr(0, s.find('\n'));
    }

    std::pair<int, int> Size(const std::string& window) const {
        const std::string g = Output(xdotool + "getwindowgeometry " + window);
        const auto p = g.find("Geometry:");
        if (p == std::string::npos) return {0, 0};
        return {std::atoi(g.c_str() + p + 9), std::atoi(g.c_str() + g.find('x', p) + 1)};
    }

    // A click at (x, y) of the 1x layout, from the window's top left corner
    // plus `top` device pixels.
    void Click(const std::string& window, int x, int y, int top = 0) const {
        ClickPx(window, Px(x), top + Px(y));
    }

    // A click at (x, y) device pixels from the window's top left corner.
    void ClickPx(const std::string& window, int x, int y) const {
        Output(xdotool + "mousemove --window " + window + " " + std::to_string(x) + " " +
               std::to_string(y) + " click 1");
    }

    int Px(int v) const { return static_cast<int>(std::lround(v * scale)); }

  private:
    pid_t pid;
    double scale;
    std::string xdotool;
};

// The radio button of bid k in the bid dialog (dialog units 6 x 13).
std::pair<int, int> BidButton(int k) {
    const int du[2][2] = {{60, 70}, {9, 16}};
    return {du[k][0] * 6 / 4 + 6, du[k][1] * 13 / 8 + 8};
}

struct Game {
    long peakKb = 0;
    long ownPeakKb = 0;  // the highest of the program's own memory (private pages)
    ResidentKb atPeak;   // the sample with the most resident memory
    int deals = 0;
    int bids = 0, clicks = 0, notices = 0;
    bool finished = false;  // the result of the whole game was shown
    double seconds = 0;
    std::string fault;
};

class GamePlayer {
  public:
    GamePlayer(pid_t client, double scale, const std::string& display, std::string serverLog)
        : client(client), driver(client, scale, display), serverLog(std::move(serverLog)) {}

    Game Play() {
        const auto t0 = Clock::now();
        std::string table;
        while (table.empty() && Clock::now() - t0 < std::chrono::seconds(30) && Running(client)) {
            table = driver.Window("^Zanfaro v.*-II$");
            Sleep(kStep);
        }
        if (table.empty()) return Failed("no table window");
        // The client area starts below the menu bar.
        const int top = driver.Size(table).second - driver.Px(480);
        Sleep(std::chrono::milliseconds(500));
        driver.Click(table, 320, 240, top);  // the presentation
        Sleep(std::chrono::milliseconds(1500));
        driver.Click(table, 490, 416, top);  // the start button
        while (!game.finished && Clock::now() - t0 < kGameLimit && Running(client)) {
            Step(table, top);
            Sample();
            Sleep(kStep);
        }
        // The table after the result, a moment more.
        for (int i = 0; i < 10 && Running(client); ++i, Sleep(kStep)) Sample();
        game.deals = Count(support::ReadFile(serverLog), "puntuada");
        game.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (!game.finished) game.fault = Running(client) ? "the game did not end" : "client ended";
        return game;
    }

  private:
    Game Failed(const std::string& why) {
        game.fault = why;
        return game;
    }

    void Sample() {
        const ResidentKb r = ResidentMemory(client);
        game.peakKb = std::max(game.peakKb, r.peak);
        game.ownPeakKb = std::max(game.ownPeakKb, r.own);
        if (r.now > game.atPeak.now) game.atPeak = r;
    }

    void Step(const std::string& table, int top) {
        std::string notice = driver.Window("^(NOTA|ERROR|AVISO)$");
        if (!notice.empty()) {
            // The message box's only button, at its lower right corner.
            const auto [w, h] = driver.Size(notice);
            driver.ClickPx(notice, w - driver.Px(50), h - driver.Px(22));
            ++game.notices;
        } else if (const std::string suit = driver.Window("^SUBASTADOS$"); !suit.empty()) {
            driver.Click(suit, 28 * 6 / 4 + 6, 26 * 13 / 8 + 8);  // Oros
        } else if (const std::string end = driver.Window("^FIN DEL JUEGO$"); !end.empty()) {
            const auto [w, h] = driver.Size(end);
            Sample();
            driver.ClickPx(end, w - driver.Px(40), h - driver.Px(25));
            game.finished = true;
        } else if (const std::string bid = driver.Window("^CUANTAS$"); !bid.empty()) {
            // Bid 0, or 1 when 0 is refused to the last bidder.
            const auto [x, y] = BidButton(bidTry++ % 2);
            driver.Click(bid, x, y);
            ++game.bids;
        } else {
            bidTry = 0;
            // A card of the hand; off our turn the click only continues a pause.
            slot = slot % 8 + 1;
            const int x = 372 + 58 * ((slot - 1) % 4) + 27, y = (slot <= 4 ? 363 : 417) + 27;
            driver.Click(table, x, y, top);
            ++game.clicks;
        }
    }

    pid_t client;
    Driver driver;
    std::string serverLog;
    Game game;
    int bidTry = 0, slot = 0;
};

// An Xvfb of its own on the first free display number from :200, big
// enough for the table at 2x; its name (":N") and pid, or empty.
std::pair<std::string, pid_t> OwnDisplay() {
    for (int n = 200; n < 260; ++n) {
        const std::string name = ":" + std::to_string(n);
        if (::access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0) continue;
        const pid_t pid =
            StartProgram("/usr/bin", "Xvfb",
                         {name, "-screen", "0", "2048x1536x24", "-nolisten", "tcp", "-noreset"}, {},
                         "/dev/null");
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 100 && Running(pid); ++i) {
            if (::access(socket.c_str(), F_OK) == 0) return {name, pid};
            Sleep(std::chrono::milliseconds(50));
        }
        EndProgram(pid);
    }
    return {"", -1};
}

// One whole game of `folder`'s programs at `scale`, on `display` (empty:
// the display of the run).
Game PlayGame(const std::string& folder, double scale, int seed, const std::string& display) {
    const std::string work = NewTempFolder("zfr4-memoria");
    const std::string port = std::to_string(FreePort());
    const std::string serverLog = work + "/zfr4sv.log";
    const pid_t server =
        StartProgram(folder, "zfr4sv", {"0", "--puerto", port, "--semilla", std::to_string(seed)},
                     {}, serverLog);
    Sleep(std::chrono::milliseconds(300));
    std::vector<std::pair<std::string, std::string>> env = {
        {"XDG_DATA_HOME", work}, {"ZFR4_PUERTO", port}, {"QT_SCALE_FACTOR", std::to_string(scale)}};
    if (!display.empty()) env.emplace_back("DISPLAY", display);
    const pid_t client = StartProgram(folder, "zfr4cl", {"0"}, env, work + "/zfr4cl.log");
    Game game = GamePlayer(client, scale, display, serverLog).Play();
    EndProgram(client);
    EndProgram(server);
    RemoveFolder(work);
    return game;
}

void Print(double scale, const Game& g) {
    std::printf(
        "  scale %g: peak resident %6.1f MB (VmHWM %ld kB), %d of %d deals, "
        "%d bids, %d table clicks, %d notices, %.0f s%s%s\n",
        scale, static_cast<double>(g.peakKb) / 1024.0, g.peakKb, g.deals, kWholeGame, g.bids,
        g.clicks, g.notices, g.seconds, g.fault.empty() ? "" : ", ", g.fault.c_str());
    const ResidentKb& r = g.atPeak;
    std::printf("           own memory (private pages, no shared library) peak %6.1f MB\n",
                static_cast<double>(g.ownPeakKb) / 1024.0);
    std::printf(
        "           highest sample %.1f MB: anonymous %.1f, files mapped %.1f, shared with the "
        "display %.1f; private %.1f, proportional (Pss) %.1f\n",
        r.now / 1024.0, r.anonymous / 1024.0, r.files / 1024.0, r.shared / 1024.0, r.own / 1024.0,
        r.proportional / 1024.0);
    std::fflush(stdout);
}

// Every game at once, each on an Xvfb of its own; the figures in order.
void PlayAllAtOnce(const std::vector<std::string>& folders, const std::vector<double>& scales,
                   int seed) {
    struct Run {
        std::string folder;
        double scale;
        std::pair<std::string, pid_t> display;
        Game game;
        std::thread thread;
    };
    std::vector<Run> runs;
    for (const std::string& folder : folders)
        for (const double scale : scales) runs.push_back({folder, scale, OwnDisplay(), {}, {}});
    for (Run& r : runs)
        if (r.display.second > 0)
            r.thread = std::thread(
                [&r, seed] { r.game = PlayGame(r.folder, r.scale, seed, r.display.first); });
    std::string shown;
    for (Run& r : runs) {
        if (r.thread.joinable()) r.thread.join();
        EndProgram(r.display.second);
        if (r.display.second <= 0) r.game.fault = "no Xvfb";
        if (r.folder != shown) std::printf("%s\n", r.folder.c_str());
        shown = r.folder;
        Print(r.scale, r.game);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<double> scales;
    int seed = 7;
    bool ownDisplays = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--xvfb") == 0) ownDisplays = true;
        if (i + 1 == argc) break;
        if (std::strcmp(argv[i], "--escala") == 0) scales.push_back(std::atof(argv[++i]));
        if (std::strcmp(argv[i], "--semilla") == 0) seed = std::atoi(argv[++i]);
    }
    if (scales.empty()) scales = {1, 2};
    if (!ownDisplays && !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "bench_client_memory: needs an X display (or --xvfb) and xdotool\n");
        return 1;
    }
    std::printf("zfr4cl 0 against zfr4sv 0 --semilla %d, a whole game with the mouse:\n", seed);
    const std::vector<std::string> folders = ProgramFolders(argc, argv);
    if (ownDisplays) {
        PlayAllAtOnce(folders, scales, seed);
        return 0;
    }
    for (const std::string& folder : folders) {
        std::printf("%s\n", folder.c_str());
        for (const double scale : scales) Print(scale, PlayGame(folder, scale, seed, ""));
    }
    return 0;
}
