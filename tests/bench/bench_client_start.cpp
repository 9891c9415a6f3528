// Client start benchmark: the real zfr4cl started again and again on the X
// display of the run, timed from just before the process is made to the first
// frame that shows the table's content (the title screen: the window's pixels
// read back at each of the display's damage reports, no hook in the client, so
// any build can be measured), beside the first pixels it puts on the screen at
// all (often a blank fill) and its window being mapped.
// Prints the median, the 90th percentile and the extremes per program folder.
// Usage: bench_client_start [starts] [--escala F] [--carpeta DIR]...
// Folders given take turns start by start, so that they meet the same load;
// one warm-up start each comes first and is not counted. The display must
// show nothing else meanwhile (a fresh Xvfb: xvfb-run -a).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/bench/client_run.h"

namespace {

using namespace zanfaro::bench;
using Clock = std::chrono::steady_clock;

constexpr auto kStartLimit = std::chrono::seconds(20);

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// One start: the times to the first map, the first paint and the first frame
// with content in ms (negative when it did not come).
struct Start {
    double mapped = -1;
    double painted = -1;
    double content = -1;
};

// Distinct colours a frame with the table's content shows at least: a blank
// fill (black, or the felt alone) shows one.
constexpr int kContentColours = 3;

// True when the lower two thirds of the window (below any menu bar) show several
// colours. A window not viewable yet shows nothing.
bool ShowsContent(Display* dpy, Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable) return false;
    const int top = a.height / 3;
    XImage* image = XGetImage(dpy, w, 0, top, a.width, a.height - top, AllPlanes, ZPixmap);
    if (!image) return false;
    std::vector<unsigned long> seen;
    const int step = std::max(1, std::min(a.width, a.height) / 64);
    for (int y = 0; y < image->height && int(seen.size()) < kContentColours; y += step)
        for (int x = 0; x < image->width && int(seen.size()) < kContentColours; x += step) {
            const unsigned long p = XGetPixel(image, x, y);
            if (std::find(seen.begin(), seen.end(), p) == seen.end()) seen.push_back(p);
        }
    XDestroyImage(image);
    return int(seen.size()) >= kContentColours;
}

// The connection to the display of the run, closed at the end.
class XConnection {
  public:
    XConnection() : dpy(XOpenDisplay(nullptr)) {}
    ~XConnection() {
        if (dpy) XCloseDisplay(dpy);
    }
    Display* dpy;
};

class StartTimer {
  public:
    // False when the display or its damage reports are missing.
    bool Open() {
        if (!display.dpy) return false;
        int error = 0;
        if (!XDamageQueryExtension(display.dpy, &damageEvent, &error)) return false;
        XSetErrorHandler(IgnoreXError);
        const Window root = DefaultRootWindow(display.dpy);
        XSelectInput(display.dpy, root, SubstructureNotifyMask);
        // Damage on the root window reports drawing into any window of the
        // screen: no window of the client can paint before it is watched.
        damage = XDamageCreate(display.dpy, root, XDamageReportNonEmpty);
        return true;
    }

    Start Time(const std::string& folder, double scale) {
        const std::string data = NewTempFolder("zfr4-inicio");
        Quiet();
        const std::vector<std::pair<std::string, std::string>> env = {
            {"XDG_DATA_HOME", data},
            // Nothing listens there: the table connects only when clicked.
            {"ZFR4_PUERTO", std::to_string(FreePort())},
            {"QT_SCALE_FACTOR", std::to_string(scale)}};
        Start s;
        Window shown = 0;
        const auto t0 = Clock::now();
        const pid_t pid = StartProgram(folder, "zfr4cl", {"0"}, env, data + "/zfr4cl.log");
        const int fd = ConnectionNumber(display.dpy);
        while (s.content < 0 && Clock::now() - t0 < kStartLimit && pid > 0) {
            while (XPending(display.dpy) && s.content < 0) {
                XEvent e;
                XNextEvent(display.dpy, &e);
                const auto t = Clock::now();
                if (e.type == MapNotify && s.mapped < 0) {
                    s.mapped = Ms(t0, t);
                    shown = e.xmap.window;
                }
                if (e.type != damageEvent + XDamageNotify) continue;
                if (s.painted < 0) s.painted = Ms(t0, t);
                // Reported again only once what was reported is taken away.
                XDamageSubtract(display.dpy, damage, None, None);
                if (shown && ShowsContent(display.dpy, shown)) s.content = Ms(t0, Clock::now());
            }
            pollfd p{fd, POLLIN, 0};
            if (s.content < 0) ::poll(&p, 1, 100);
        }
        EndProgram(pid);
        Quiet();
        RemoveFolder(data);
        return s;
    }

  private:
    // Lets the display settle (a window that went away repaints what it
    // covered) and forgets everything reported so far.
    void Quiet() {
        XSync(display.dpy, False);
        for (int round = 0; round < 2; ++round) {
            XDamageSubtract(display.dpy, damage, None, None);
            XSync(display.dpy, False);
            while (XPending(display.dpy)) {
                XEvent e;
                XNextEvent(display.dpy, &e);
            }
        }
        XDamageSubtract(display.dpy, damage, None, None);
        XSync(display.dpy, False);
    }

    XConnection display;
    int damageEvent = 0;
    Damage damage = 0;
};

void Print(const std::string& folder, const std::vector<Start>& starts, int lost) {
    std::vector<double> mapped, painted, content;
    for (const Start& s : starts) {
        if (s.mapped >= 0) mapped.push_back(s.mapped);
        if (s.painted >= 0) painted.push_back(s.painted);
        if (s.content >= 0) content.push_back(s.content);
    }
    std::printf("%s\n", folder.c_str());
    std::printf("  table shown   median %6.1f  p90 %6.1f  min %6.1f  max %6.1f ms  (%zu starts)\n",
                Quantile(content, 0.5), Quantile(content, 0.9), Quantile(content, 0),
                Quantile(content, 1), content.size());
    std::printf("  first paint   median %6.1f  p90 %6.1f ms (any pixels, a blank fill too)\n",
                Quantile(painted, 0.5), Quantile(painted, 0.9));
    std::printf("  window mapped median %6.1f  p90 %6.1f ms\n", Quantile(mapped, 0.5),
                Quantile(mapped, 0.9));
    if (lost > 0) std::printf("  %d starts showed no table within the limit\n", lost);
}

}  // namespace

int main(int argc, char** argv) {
    int count = 20;
    double scale = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--escala") == 0 && i + 1 < argc)
            scale = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--carpeta") == 0)
            ++i;
        else
            count = std::max(1, std::atoi(argv[i]));
    }
    const std::vector<std::string> folders = ProgramFolders(argc, argv);
    StartTimer timer;
    if (!timer.Open()) {
        std::fprintf(stderr, "bench_client_start: needs an X display with damage reports\n");
        return 1;
    }
    std::vector<std::vector<Start>> starts(folders.size());
    std::vector<int> lost(folders.size());
    for (int round = 0; round <= count; ++round)
        for (std::size_t f = 0; f < folders.size(); ++f) {
            const Start s = timer.Time(folders[f], scale);
            if (round == 0) continue;  // the warm-up: caches of the disk and the fonts
            if (s.content < 0) ++lost[f];
            starts[f].push_back(s);
        }
    std::printf("zfr4cl 0, process start to its window showing the table, scale %g:\n", scale);
    for (std::size_t f = 0; f < folders.size(); ++f) Print(folders[f], starts[f], lost[f]);
    return 0;
}
