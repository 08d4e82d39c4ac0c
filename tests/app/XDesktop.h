#pragma once
// The game's window on a real X server with no window manager (Xvfb: a bare desktop), for the
// tests that drive it as a player would (the mouse through xdotool) and read back from the server
// what it shows: its windows, their sizes and their pixels.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DriverRun.h"
#include "stress/StressSupport.h"

// Last: Xlib's macros (None, Status, Bool) would rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace desktop {

using namespace std::chrono_literals;

// Xvfb on a display of its own, for as long as this lives.
struct XServer {
    pid_t pid = -1;
    Display* display = nullptr;
    std::string name;

    XServer() {
        if (::access("/usr/bin/Xvfb", X_OK) != 0) return;
        // A window may go between listing it and asking about it (the notice measures its words in
        // one it never shows): the question fails, and must not end the test as Xlib's default would.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        std::random_device rd;
        for (int attempt = 0; attempt < 5 && !display; ++attempt) {
            const int n = 200 + static_cast<int>(rd() % 700);
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            if (::access(socket.c_str(), F_OK) == 0) continue;
            name = ":" + std::to_string(n);
            pid = ::fork();
            if (pid == 0) {
                ::execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "900x800x24", "-nolisten",
                        "tcp", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (int k = 0; k < 100 && !display; ++k) {
                std::this_thread::sleep_for(50ms);
                if (::access(socket.c_str(), F_OK) == 0) display = XOpenDisplay(name.c_str());
            }
            if (!display) stop();
        }
    }
    ~XServer() { stop(); }
    void stop() {
        if (display) XCloseDisplay(display);
        display = nullptr;
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }

    struct Shown {
        Window id;
        long pid;
        int width, height;
    };
    // The windows on screen, bottom to top, with the process each says it belongs to.
    std::vector<Shown> stack() {
        std::vector<Shown> out;
        Window root = 0, parent = 0, *kids = nullptr;
        unsigned n = 0;
        XSync(display, False);
        if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &kids, &n)) return out;
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        for (unsigned k = 0; k < n; ++k) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(display, kids[k], &a) || a.map_state != IsViewable) continue;
            long pid = -1;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, kids[k], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                                   &items, &after, &data) == Success &&
                data && items == 1)
                pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
            if (data) XFree(data);
            out.push_back({kids[k], pid, a.width, a.height});
        }
        if (kids) XFree(kids);
        return out;
    }
    // The smallest size a window asks the desktop's window manager to hold it to; 0 x 0 for none.
    std::pair<int, int> smallest(Window w) {
        XSizeHints hints{};
        long supplied = 0;
        if (!XGetWMNormalHints(display, w, &hints, &supplied) || !(hints.flags & PMinSize)) return {0, 0};
        return {hints.min_width, hints.min_height};
    }
    // The colour at (x, y) of a window on top.
    std::array<int, 3> pixel(Window w, int x, int y) {
        XImage* img = XGetImage(display, w, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!img) return {-1, -1, -1};
        const unsigned long p = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                static_cast<int>(p & 255)};
    }
    // The colours (0xRRGGBB) of a w x h part of a window, row by row; empty when it cannot be read.
    std::vector<std::uint32_t> picture(Window win, int x, int y, int w, int h) {
        std::vector<std::uint32_t> out;
        XImage* img = XGetImage(display, win, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                                AllPlanes, ZPixmap);
        if (!img) return out;
        out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i)
                out.push_back(static_cast<std::uint32_t>(XGetPixel(img, i, j) & 0xFFFFFF));
        }
        XDestroyImage(img);
        return out;
    }
};

inline std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Asks `done` every 25 ms until it says yes (true) or `limit` has passed (false).
inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    for (auto k = limit / 25ms; k > 0; --k) {
        if (done()) return true;
        std::this_thread::sleep_for(25ms);
    }
    return false;
}

// The window's game, started on the desktop of `x`.
inline void useDesktop(const XServer& x) {
    ::setenv("DISPLAY", x.name.c_str(), 1);
    ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("QUIZ_TIMING", "1", 1);
    // Under the sanitizers the slow unwinder on every allocation would hold the games' painting
    // past any wait; they are killed at the end, never checked for leaks.
    if (const char* asan = std::getenv("ASAN_OPTIONS"))
        ::setenv("ASAN_OPTIONS", (std::string(asan) + ":fast_unwind_on_malloc=1").c_str(), 1);
}

inline void leaveDesktop() {
    ::unsetenv("QUIZ_TIMING");
    ::unsetenv("DISPLAY");
}

// The game's window on the desktop useDesktop named, on the save in `save`.
struct DesktopGame {
    TempDir io;
    const std::filesystem::path err = io.path / "game.err";  // what the game writes to its stderr
    stress::Child child;

    explicit DesktopGame(const std::filesystem::path& save, std::vector<std::string> options = {})
        : child(withSave(save, std::move(options)), err) {}
    // Waits for the first picture; false when it never came.
    bool shown() {
        return waitFor([&] { return read(err).find("first picture") != std::string::npos; });
    }

  private:
    static std::vector<std::string> withSave(const std::filesystem::path& save,
                                             std::vector<std::string> options) {
        options.insert(options.begin(), {QUIZ_BINARY, "--data-dir", save.string()});
        return options;
    }
};

// Where a point of the canvas falls in a window: the canvas is 405 x 720 with its origin at the
// centre, y downwards, scaled to the window.
inline std::pair<int, int> windowPoint(const XServer::Shown& w, float worldX, float worldY) {
    return {static_cast<int>((202.5f + worldX) * static_cast<float>(w.width) / 405.0f),
            static_cast<int>((360.0f + worldY) * static_cast<float>(w.height) / 720.0f)};
}

// The same point as xdotool's mousemove takes it: "--window ID X Y".
inline std::string at(const XServer::Shown& w, float worldX, float worldY) {
    const auto [x, y] = windowPoint(w, worldX, worldY);
    return "--window " + std::to_string(w.id) + " " + std::to_string(x) + " " + std::to_string(y);
}

// The mouse as xdotool moves it, presses and lets go ("mousemove " + at(...) + " click 1").
inline bool xdotool(const std::string& words) {
    return std::system(("xdotool " + words).c_str()) == 0;
}

// A click at a point of the canvas, on a button in sight longer than one that has just appeared.
inline bool clickInSight(const XServer::Shown& w, float worldX, float worldY) {
    std::this_thread::sleep_for(700ms);
    return xdotool("mousemove " + at(w, worldX, worldY) + " sleep 0.2 click 1");
}

// Where the scene's objects stand after `script` on a fresh save: the driver's dump of their rects
// ("world_x", "world_y" of each by name).
inline nlohmann::json placesAfter(const std::string& script) {
    TempDir probe;
    const auto dumps = runDriver(script + "dump\n", probe.path).dumps();
    return dumps.empty() ? nlohmann::json::object() : dumps.back()["rects"];
}

}  // namespace desktop
