// A screenshot of another shape of screen (QUIZ_SCREENSHOT_SIZE) shows the game as a screen of that
// shape does: the driver plays in that shape's layout throughout, so what each frame places for the
// layout (here the out-of-lives notice, in the start button's place) is placed for it, after a
// scene reload too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Bitmap.h"
#include "DriverRun.h"

namespace {

TEST(ScreenshotShape, AWideScreenshotSessionPlaysInTheWideLayout) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TempDir data, out;
    const auto shot = out.path / "wide.bmp";
    const std::string outOfLives =
        "store yeni1 1\nstore Health 0\nstore Healthmax 5\nstore fT \"2026-12-23 15:00:00\"\n"
        "store eT \"2026-12-23 15:01:00\"\nstore dil 1\nrestart\nframe 10\n";
    auto run =
        runDriver(outOfLives + "dump\nscreenshot " + shot.string() + "\nreload\nframe 2\ndump\n", data.path,
                  "--clock \"2026-12-23 15:00:00\" --seed 1", "LC_ALL=C QUIZ_SCREENSHOT_SIZE=720x405");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    for (const auto& d : dumps) {
        SCOPED_TRACE(d["frame"].dump());
        EXPECT_TRUE(d["components"]["ScreenLayout"]["wide"].get<bool>());
        const auto& start = d["rects"]["Buttons.baslaButton"];
        const auto& notice = d["rects"]["LivesNotice.panel"];
        // The wide start card's button stands right of the logo; the notice in its place.
        EXPECT_GT(start["world_x"].get<float>(), 100);
        EXPECT_EQ(notice["world_x"], start["world_x"]);
    }
    const Bitmap picture = readBmp(shot);
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 405);
}

}  // namespace
