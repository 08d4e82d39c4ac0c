// The window's first picture is the game's real first screen, though the game is read and built
// while SDL opens the display: a first run's language choice, a returning player's start card
// with the saved values. Each is the real window's first picture (QUIZ_FIRST_PICTURE, offscreen)
// set beside the driver's screenshot of the same saved game after one frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Bitmap.h"
#include "DriverRun.h"

namespace {

struct FirstScreen {
    const char* name;
    const char* seed;  // driver lines that make the saved game; empty: a first run
};

// The window's first picture of DATA, written as FILE; the window's exit status.
int windowFirstPicture(const std::filesystem::path& data, const std::filesystem::path& file) {
    const std::string run = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=no-such-driver QUIZ_FIRST_PICTURE=\"" +
                            file.string() + "\" \"" + std::string(QUIZ_BINARY) +
                            "\" --reduce-motion --data-dir \"" + data.string() + "\" 2>/dev/null";
    const int status = std::system(run.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowStart, TheFirstPictureIsTheGamesOwnFirstScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const FirstScreen cases[] = {
        {"a first run: the tutorial and the language choice", ""},
        {"a returning player: the saved score, level, lives and rank",
         // Nothing in it is mended as it is read: the notice of a mend names the second it came.
         "frame 2\nclick langEn\nframe 2\nstore skor 50.0\nstore Level 2\nstore min -25.0\n"
         "store Healthmax 6\nstore Health 6\nstore Achievement 320.0\n"},
    };
    Bitmap firstRun;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir forWindow, forDriver, out;
        if (*c.seed) {
            ASSERT_EQ(runDriver(c.seed, forWindow.path).status, 0);
            std::filesystem::copy(
                forWindow.path, forDriver.path,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        const auto driverShot = out.path / "driver.bmp", windowShot = out.path / "window.bmp";
        ASSERT_EQ(
            runDriver("frame\nscreenshot " + driverShot.string() + "\n", forDriver.path, "--reduce-motion")
                .status,
            0);
        ASSERT_EQ(windowFirstPicture(forWindow.path, windowShot), 0);
        const Bitmap window = readBmp(windowShot), driver = readBmp(driverShot);
        ASSERT_GT(window.width, 0);
        EXPECT_EQ(window.width, driver.width);
        EXPECT_EQ(window.height, driver.height);
        EXPECT_TRUE(window.argb == driver.argb)
            << "the window's first picture is not the driver's first frame";
        if (!*c.seed)
            firstRun = window;
        else
            EXPECT_FALSE(window.argb == firstRun.argb) << "the saved game's first picture is a first run's";
    }
}

}  // namespace
