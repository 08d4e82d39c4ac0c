// The countdown's last five seconds as the window shows them on a real X server (Xvfb): its figure
// turns from amber to red and its pill gains an edge of the same red, so the warning is seen in
// shape as well as in colour; the figure pulses, brightest as each second begins, unless the player
// asked for less motion. Read back from the server, the pixels of the pill in the window's own
// pictures as a question runs down in real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Bitmap.h"
#include "app/XDesktop.h"
#include "game/Look.h"

namespace {

using namespace desktop;

int red(std::uint32_t p) {
    return static_cast<int>((p >> 16) & 255);
}
int green(std::uint32_t p) {
    return static_cast<int>((p >> 8) & 255);
}
int blue(std::uint32_t p) {
    return static_cast<int>(p & 255);
}

// The warning's red, lightened as the game lightens a colour it chose to read on its dark cards:
// red well above green and blue, which stay alike (amber has far more green than blue).
bool reddish(std::uint32_t p) {
    return red(p) > green(p) + 40 && std::abs(green(p) - blue(p)) <= 20;
}

// A question's countdown in the window, with the game's `options`, run down to its last five
// seconds; what the checks need is read from the pill's pixels.
void runDown(const std::vector<std::string>& options,
             const std::function<void(const std::function<std::uint32_t()>& figure,
                                      const std::function<std::uint32_t()>& rim)>& check) {
    XServer x;
    if (!x.display) GTEST_SKIP() << "no Xvfb";
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
    TempDir save;
    const std::string seed = "frame\nclick langEn\nframe 2\n";
    ASSERT_EQ(runDriver(seed, save.path).status, 0);
    const auto rects = placesAfter(seed + "click Buttons.baslaButton\nframe 30\n");
    ASSERT_TRUE(rects.contains("Timer.timerT"));
    const float startX = rects["Buttons.baslaButton"]["world_x"],
                startY = rects["Buttons.baslaButton"]["world_y"];
    const float figureX = rects["Timer.timerT"]["world_x"], figureY = rects["Timer.timerT"]["world_y"];

    useDesktop(x);
    DesktopGame game(save.path, options);
    ASSERT_TRUE(game.shown()) << read(game.err);
    const auto shown = x.stack();
    ASSERT_EQ(shown.size(), 1u);
    const auto w = shown[0];
    // The brightest pixel in a part of the canvas.
    auto brightest = [&](float x0, float y0, float x1, float y1) {
        const auto [left, top] = windowPoint(w, x0, y0);
        const auto [right, bottom] = windowPoint(w, x1, y1);
        const auto pixels = x.picture(w.id, left, top, std::max(1, right - left), std::max(1, bottom - top));
        auto sum = [](std::uint32_t p) { return red(p) + green(p) + blue(p); };
        return pixels.empty()
                   ? 0u
                   : *std::max_element(pixels.begin(), pixels.end(),
                                       [&](std::uint32_t a, std::uint32_t b) { return sum(a) < sum(b); });
    };
    // Inside the 120 x 38 pill: the core of a digit's stroke; along its top: the edge, where one is.
    auto figure = [&] { return brightest(figureX - 50, figureY - 14, figureX + 50, figureY + 14); };
    auto rim = [&] { return brightest(figureX - 30, figureY - 18.5f, figureX + 30, figureY - 16.5f); };
    ASSERT_TRUE(clickInSight(w, startX, startY));

    // Above five seconds: the countdown's amber, and no edge.
    std::uint32_t seen = 0;
    ASSERT_TRUE(waitFor([&] { return near(seen = figure(), look::palette::accent); }))
        << "the question's countdown never showed: " << hex(seen);
    EXPECT_FALSE(reddish(rim())) << hex(rim());
    // The question runs 25 seconds; its last five begin some 20 seconds on.
    ASSERT_TRUE(waitFor([&] { return reddish(seen = figure()); }, 30s)) << "never red: " << hex(seen);
    EXPECT_TRUE(waitFor([&] { return reddish(seen = rim()); }, 2s)) << "no edge: " << hex(seen);
    check(figure, rim);
    leaveDesktop();
}

TEST(CountdownOnX, TheFigureTurnsRedAndPulsesInTheLastFiveSeconds) {
    runDown({}, [](const auto& figure, const auto&) {
        // The pulse: within a second or two, the figure seen at full red and dimmer (never so dim
        // that it reads poorly: a seventh at most).
        int brightest = 0, dimmest = 255;
        const bool pulsed = waitFor(
            [&] {
                const std::uint32_t p = figure();
                if (!reddish(p)) return false;  // the time-out's panel
                brightest = std::max(brightest, red(p));
                dimmest = std::min(dimmest, red(p));
                return brightest >= 240 && brightest - dimmest >= 20;
            },
            3s);
        EXPECT_TRUE(pulsed) << "red between " << dimmest << " and " << brightest;
    });
}

// Less motion: the red and the edge hold still for as long as the warning lasts.
TEST(CountdownOnX, WithLessMotionTheWarningHoldsStill) {
    runDown({"--reduce-motion"}, [](const auto& figure, const auto& rim) {
        int brightest = 0, dimmest = 255, edge = 255, looks = 0;
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (std::chrono::steady_clock::now() < until) {
            const std::uint32_t p = figure(), r = rim();
            if (!reddish(p)) break;  // the time-out's panel
            brightest = std::max(brightest, red(p));
            dimmest = std::min(dimmest, red(p));
            edge = std::min(edge, reddish(r) ? red(r) : 0);
            ++looks;
            std::this_thread::sleep_for(25ms);
        }
        ASSERT_GT(looks, 10);
        EXPECT_GE(dimmest, brightest - 12) << "red between " << dimmest << " and " << brightest;
        EXPECT_GE(edge, 240) << "the edge went or dimmed";
    });
}

}  // namespace
