// On a real X server with no window manager (Xvfb: a bare desktop): a mouse click on a button
// the player has seen presses it; a second copy started on the same save brings the open window
// on top of the desktop's other windows, and its notice shows whole over it. Read back from the
// server (the windows' stacking order, the notice's pixels) and from the save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "DriverRun.h"
#include "stress/StressSupport.h"

// Last: Xlib's macros (None, Status, Bool) would rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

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
    // The colour at (x, y) of a window on top.
    std::array<int, 3> pixel(Window w, int x, int y) {
        XImage* img = XGetImage(display, w, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!img) return {-1, -1, -1};
        const unsigned long p = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                static_cast<int>(p & 255)};
    }
};

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool waitFor(const std::function<bool()>& done) {
    for (int k = 0; k < 400; ++k) {
        if (done()) return true;
        std::this_thread::sleep_for(25ms);
    }
    return false;
}

// The window's game, started on the desktop of `x`.
void useDesktop(const XServer& x) {
    ::setenv("DISPLAY", x.name.c_str(), 1);
    ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("QUIZ_TIMING", "1", 1);
    // Under the sanitizers the slow unwinder on every allocation would hold the games' painting
    // past any wait; they are killed at the end, never checked for leaks.
    if (const char* asan = std::getenv("ASAN_OPTIONS"))
        ::setenv("ASAN_OPTIONS", (std::string(asan) + ":fast_unwind_on_malloc=1").c_str(), 1);
}

void leaveDesktop() {
    ::unsetenv("QUIZ_TIMING");
    ::unsetenv("DISPLAY");
}

TEST(WindowOnX, AMouseClickOnAButtonInSightPressesIt) {
    XServer x;
    if (!x.display) GTEST_SKIP() << "no Xvfb";
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
    TempDir save, io;
    // Where the first run's English button stands, from the driver's dump of the same scene.
    auto dump = runDriver("frame 2\ndump\n", save.path).dumps();
    ASSERT_EQ(dump.size(), 1u);
    const float wx = dump[0]["rects"]["langEn"]["world_x"], wy = dump[0]["rects"]["langEn"]["world_y"];
    std::filesystem::remove_all(save.path);
    std::filesystem::create_directories(save.path);

    useDesktop(x);
    const auto err = io.path / "game.err";
    {
        stress::Child game({QUIZ_BINARY, "--data-dir", save.path.string()}, err);
        ASSERT_TRUE(waitFor([&] { return read(err).find("first picture") != std::string::npos; }))
            << read(err);
        const auto shown = x.stack();
        ASSERT_EQ(shown.size(), 1u);
        // The canvas is 405 x 720 with its origin at the centre, y downwards, scaled to the window.
        const int px = static_cast<int>((202.5f + wx) * static_cast<float>(shown[0].width) / 405.0f);
        const int py = static_cast<int>((360.0f + wy) * static_cast<float>(shown[0].height) / 720.0f);
        std::this_thread::sleep_for(700ms);  // in sight longer than a button that has just appeared
        const std::string click = "xdotool mousemove --window " + std::to_string(shown[0].id) + " " +
                                  std::to_string(px) + " " + std::to_string(py) + " sleep 0.2 click 1";
        ASSERT_EQ(std::system(click.c_str()), 0);
        std::this_thread::sleep_for(500ms);
        game.kill();
    }
    leaveDesktop();
    auto after = runDriver("dump\n", save.path).dumps();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["store"]["dil"], 1) << "English chosen by the click\n" << read(err);
    EXPECT_EQ(after[0]["store"]["yeni1"], 1);
}

// With no window manager to hold a window to its minimum, the window holds itself: a tall window
// turned wide and smaller than a phone on its side becomes that phone, not a square (the tall
// minimum still in force when it set its size back), and so on the way back.
TEST(WindowOnX, AWindowTurnedToTheOtherShapeBelowItsSmallestKeepsTheNewShape) {
    XServer x;
    if (!x.display) GTEST_SKIP() << "no Xvfb";
    TempDir save, io;
    ASSERT_EQ(runDriver("frame\nclick langEn\nframe 2\n", save.path).status, 0);
    useDesktop(x);
    const auto err = io.path / "game.err";
    stress::Child game({QUIZ_BINARY, "--data-dir", save.path.string()}, err);
    ASSERT_TRUE(waitFor([&] { return read(err).find("first picture") != std::string::npos; })) << read(err);
    const struct {
        int w, h;  // what the desktop gives
        int keptW, keptH;
    } table[] = {{300, 200, 640, 360}, {200, 300, 360, 640}};
    for (const auto& row : table) {
        auto shown = x.stack();
        ASSERT_EQ(shown.size(), 1u);
        XResizeWindow(x.display, shown[0].id, static_cast<unsigned>(row.w), static_cast<unsigned>(row.h));
        XSync(x.display, False);
        const bool kept = waitFor([&] {
            shown = x.stack();
            return shown.size() == 1 && shown[0].width == row.keptW && shown[0].height == row.keptH;
        });
        EXPECT_TRUE(kept) << "given " << row.w << " x " << row.h << ", kept " << shown[0].width << " x "
                          << shown[0].height << ", not " << row.keptW << " x " << row.keptH;
    }
    leaveDesktop();
}

TEST(WindowOnX, ASecondCopyBringsTheOpenWindowOnTopAndItsNoticeShowsWhole) {
    XServer x;
    if (!x.display) GTEST_SKIP() << "no Xvfb";
    TempDir mine, other, io;
    for (const auto* dir : {&mine, &other})
        ASSERT_EQ(runDriver("frame\nclick langTr\nframe 2\n", dir->path).status, 0);
    useDesktop(x);
    auto game = [](const TempDir& dir) {
        return std::vector<std::string>{QUIZ_BINARY, "--data-dir", dir.path.string()};
    };
    const auto firstErr = io.path / "first.err", otherErr = io.path / "other.err",
               secondErr = io.path / "second.err";

    stress::Child first(game(mine), firstErr);
    ASSERT_TRUE(waitFor([&] { return read(firstErr).find("first picture") != std::string::npos; }))
        << read(firstErr);
    stress::Child another(game(other), otherErr);  // another game, on another save, opens over it
    ASSERT_TRUE(waitFor([&] { return read(otherErr).find("first picture") != std::string::npos; }))
        << read(otherErr);
    auto top = x.stack();
    ASSERT_EQ(top.size(), 2u);
    ASSERT_EQ(top.back().pid, another.pid()) << "the game opened last is on top";

    stress::Child second(game(mine), secondErr);
    ASSERT_TRUE(waitFor([&] { return x.stack().size() == 3; })) << read(secondErr);
    EXPECT_NE(read(firstErr).find("brought forward"), std::string::npos) << read(firstErr);
    top = x.stack();
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[2].pid, second.pid()) << "the notice on top";
    EXPECT_EQ(top[1].pid, first.pid()) << "the open game brought over the other one";
    EXPECT_EQ(top[0].pid, another.pid());

    // The notice whole, once painted: its card at the top, its button's amber face at the bottom.
    const auto& notice = top[2];
    std::array<int, 3> card{}, button{};
    const bool whole = waitFor([&] {
        card = x.pixel(notice.id, 6, 6);
        button = x.pixel(notice.id, notice.width / 2, notice.height - 30);
        return card[2] > 50 && button[0] > 230 && button[1] > 150 && button[2] < 110;
    });
    EXPECT_TRUE(whole) << "the card's top " << card[0] << "," << card[1] << "," << card[2]
                       << " (painted, not black); the button's face at the bottom " << button[0] << ","
                       << button[1] << "," << button[2] << " (amber)";
    leaveDesktop();
}

}  // namespace
