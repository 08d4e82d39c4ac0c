// The countdown's last five seconds as the window shows them on a real X server (Xvfb): its figure
// turns from amber to red and pulses, brightest as each second begins, so the warning is seen in
// brightness as well as in colour. Read back from the server, the pixels of the figure in the
// window's own pictures as a question runs down in real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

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

TEST(CountdownOnX, TheFigureTurnsRedAndPulsesInTheLastFiveSeconds) {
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
    DesktopGame game(save.path);
    ASSERT_TRUE(game.shown()) << read(game.err);
    const auto shown = x.stack();
    ASSERT_EQ(shown.size(), 1u);
    const auto w = shown[0];
    // The brightest pixel inside the figure's pill: the core of a digit's stroke.
    const auto [left, top] = windowPoint(w, figureX - 50, figureY - 14);
    const auto [right, bottom] = windowPoint(w, figureX + 50, figureY + 14);
    auto figure = [&] {
        const auto pixels = x.picture(w.id, left, top, right - left, bottom - top);
        auto sum = [](std::uint32_t p) { return red(p) + green(p) + blue(p); };
        return pixels.empty()
                   ? 0u
                   : *std::max_element(pixels.begin(), pixels.end(),
                                       [&](std::uint32_t a, std::uint32_t b) { return sum(a) < sum(b); });
    };
    ASSERT_TRUE(clickInSight(w, startX, startY));

    // Above five seconds: the countdown's amber.
    std::uint32_t seen = 0;
    ASSERT_TRUE(waitFor([&] { return near(seen = figure(), look::palette::accent); }))
        << "the question's countdown never showed: " << hex(seen);
    // The question runs 25 seconds; its last five begin some 20 seconds on.
    ASSERT_TRUE(waitFor([&] { return reddish(seen = figure()); }, 30s)) << "never red: " << hex(seen);

    // The pulse: within a second or two, the figure seen at full red and markedly dimmer.
    int brightest = 0, dimmest = 255;
    const bool pulsed = waitFor(
        [&] {
            const std::uint32_t p = figure();
            if (!reddish(p)) return false;  // the time-out's panel
            brightest = std::max(brightest, red(p));
            dimmest = std::min(dimmest, red(p));
            return brightest >= 240 && dimmest <= 210;
        },
        3s);
    EXPECT_TRUE(pulsed) << "red between " << dimmest << " and " << brightest;
    leaveDesktop();
}

}  // namespace
