// Start-up: time from fork() of the program to the first paint of its start window, and the
// program's peak resident memory, against a bare Qt program showing the same kinds of controls.
//
// Measured from outside, with nothing added to the program: a private Xvfb is started, the
// harness watches the root window for a top-level window being mapped, then reads one pixel of
// that window's client area (3, 3) until it turns the windows' sky blue. Qt composes a whole
// top-level window in its backing store and flushes it at once, so that pixel appearing means
// the window is painted with its controls. Peak memory is the child's ru_maxrss, taken when it
// is stopped a moment after its first paint. Runs of the programs alternate.
//
// The baseline is a bare Qt program that creates the program's four windows with the kinds and
// numbers of controls each has and shows the first, which has the start window's controls in the
// same places: the hidden windows are counted on both sides. The start window alone, the empty
// window, and the empty window with one label are measured for information: an empty window never
// loads fontconfig and a font, which any window with text does.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "../BenchSupport.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int Runs = 15;
constexpr unsigned long SkyBlue = 0xA6CAF0;
constexpr double TimeTarget = 1.10;
constexpr double MemoryTarget = 1.10;

struct Sample {
    double ms;
    double peakMiB;
};

int ignoreXErrors(Display*, XErrorEvent*) { return 0; } // a window may vanish or not be viewable yet

void quietChildOutput()
{
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
}

// Starts Xvfb on a free display; returns its pid and ":N".
std::pair<pid_t, std::string> startXvfb()
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        quietChildOutput();
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                 "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 10000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.empty()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    }
    return {pid, ":" + number};
}

bool painted(Display* dpy, Window w)
{
    XImage* image = XGetImage(dpy, w, 3, 3, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel == SkyBlue;
}

Sample runOnce(Display* dpy, const char* program, const char* argument, const std::string& display,
               const std::filesystem::path& workDir)
{
    const Window root = DefaultRootWindow(dpy);
    XSync(dpy, True); // drop events of earlier runs

    const auto t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(workDir.c_str()) != 0)
            ::_exit(126);
        ::setenv("DISPLAY", display.c_str(), 1);
        ::unsetenv("QT_QPA_PLATFORM");
        quietChildOutput();
        ::execl(program, program, argument, static_cast<char*>(nullptr));
        ::_exit(127);
    }

    std::vector<Window> mapped;
    bool done = false;
    while (!done) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && e.xmap.event == root)
                mapped.push_back(e.xmap.window);
        }
        for (Window w : mapped)
            done = done || painted(dpy, w);
        if (done)
            break;
        if (Clock::now() - t0 > 30s || ::waitpid(pid, nullptr, WNOHANG) == pid) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            throw std::runtime_error(std::string(program) + ": no painted window within 30 s");
        }
        if (mapped.empty()) {
            pollfd p{ConnectionNumber(dpy), POLLIN, 0};
            ::poll(&p, 1, 2);
        } else {
            std::this_thread::sleep_for(250us);
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();

    std::this_thread::sleep_for(300ms); // let it settle, then its peak covers the whole start-up
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    return {ms, usage.ru_maxrss / 1024.0};
}

} // namespace

int main()
{
    pid_t xvfb = -1;
    std::filesystem::path workDir;
    int result = 0;
    try {
        auto [pid, display] = startXvfb();
        xvfb = pid;
        Display* dpy = nullptr;
        for (int attempt = 0; attempt < 50 && !dpy; ++attempt) {
            dpy = XOpenDisplay(display.c_str());
            if (!dpy)
                std::this_thread::sleep_for(100ms);
        }
        if (!dpy)
            throw std::runtime_error("cannot connect to the private Xvfb " + display);
        XSetErrorHandler(ignoreXErrors);
        XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);

        char pattern[] = "/tmp/zarn-bench-startup-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("mkdtemp failed");
        workDir = pattern;

        std::vector<double> baseTime, baseMem, oneTime, oneMem, emptyTime, emptyMem, labelTime, labelMem, progTime, progMem;
        for (int run = 0; run < Runs + 1; ++run) { // run 0 warms the file cache and fonts
            const Sample b = runOnce(dpy, EMPTY_WINDOW_PROGRAM, "windows", display, workDir);
            const Sample o = runOnce(dpy, EMPTY_WINDOW_PROGRAM, "controls", display, workDir);
            const Sample e = runOnce(dpy, EMPTY_WINDOW_PROGRAM, nullptr, display, workDir);
            const Sample l = runOnce(dpy, EMPTY_WINDOW_PROGRAM, "label", display, workDir);
            const Sample p = runOnce(dpy, ZARN_PROGRAM, nullptr, display, workDir);
            if (run == 0)
                continue;
            baseTime.push_back(b.ms);
            baseMem.push_back(b.peakMiB);
            oneTime.push_back(o.ms);
            oneMem.push_back(o.peakMiB);
            emptyTime.push_back(e.ms);
            emptyMem.push_back(e.peakMiB);
            labelTime.push_back(l.ms);
            labelMem.push_back(l.peakMiB);
            progTime.push_back(p.ms);
            progMem.push_back(p.peakMiB);
        }
        XCloseDisplay(dpy);

        const double timeRatio = bench::median(progTime) / bench::median(baseTime);
        const double memRatio = bench::median(progMem) / bench::median(baseMem);
        std::printf("startup: fork to first painted window under Xvfb, median of %d runs (min in brackets)\n", Runs);
        auto row = [](const char* what, const std::vector<double>& time, const std::vector<double>& mem, const char* note) {
            std::printf("  %-40s %7.1f ms (%5.1f)  peak %6.1f MiB%s\n", what, bench::median(time),
                        *std::min_element(time.begin(), time.end()), bench::median(mem), note);
        };
        row("baseline: Qt, four windows, first shown", baseTime, baseMem, "");
        row("the start window's controls alone", oneTime, oneMem, "  (information)");
        row("one empty Qt window", emptyTime, emptyMem, "  (information)");
        row("the empty window with one label", labelTime, labelMem, "  (information)");
        row("zarn-creator start window", progTime, progMem, "");
        std::printf("  time %.2f x baseline (target at most %.2f) -> %s\n", timeRatio, TimeTarget,
                    timeRatio <= TimeTarget ? "met" : "MISSED");
        std::printf("  peak memory %.2f x baseline (target at most %.2f) -> %s\n", memRatio, MemoryTarget,
                    memRatio <= MemoryTarget ? "met" : "MISSED");
        std::printf("  against the empty window: time %.2f x, peak memory %.2f x\n",
                    bench::median(progTime) / bench::median(emptyTime), bench::median(progMem) / bench::median(emptyMem));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        result = 1;
    }
    if (xvfb > 0) {
        ::kill(xvfb, SIGTERM);
        ::waitpid(xvfb, nullptr, 0);
    }
    if (!workDir.empty())
        std::filesystem::remove_all(workDir);
    return result;
}
