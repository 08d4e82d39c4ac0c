// The statistics card as the real program draws it offscreen: its texts are the figures of the
// dump, and each bar of the chart is where and in the colour the dump's last results say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Bitmap.h"
#include "DriverRun.h"
#include "game/Look.h"

namespace {

namespace pal = look::palette;

TEST(StatsCard, TheScreenshotShowsTheFiguresOfTheDump) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TempDir data, out;
    const auto shot = out.path / "card.bmp";
    // Two answers (the first and then the second button, whichever is right), a time-out and one
    // more answer, in Turkish; then the card, and the same card in English.
    const auto run = runDriver(
        "frame\nclick langTr\nframe 70\n"
        "click Buttons.baslaButton\nframe 60\nclick Buttons.tr\nframe 70\n"
        "click Buttons.yeniSoruButton\nframe 100\nclick Buttons.fa\nframe 70\n"
        "click Buttons.yeniSoruButton\nframe 1600\n"
        "click Buttons.yeniSoruButton\nframe 30\nclick Buttons.tr\nframe 70\n"
        // The card fades in over a fifth of a second: the picture is taken once it has settled.
        "click statsOpen\nframe 15\nscreenshot " +
            shot.string() +
            "\ndump\n"
            // The card is modal: the player closes it to switch the language, then opens it again.
            "click statsClose\nclick mainEn\nclick statsOpen\nframe\ndump\n",
        data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const auto& d = dumps[0];
    const auto& stats = d["components"]["Stats"];
    auto text = [&](const nlohmann::json& dump, const char* name) {
        return dump["labels"][name]["text"].get<std::string>();
    };
    const int right = stats["right"], wrong = stats["wrong"], timeouts = stats["timeouts"];
    ASSERT_EQ(right + wrong, 3);
    ASSERT_EQ(timeouts, 1);
    EXPECT_EQ(text(d, "Stats.oranT"), "Doğru oranı " + std::to_string(stats["ratio"].get<int>()) + " %");
    EXPECT_EQ(stats["ratio"].get<int>(), (100 * right + 2) / 4);
    EXPECT_EQ(text(d, "Stats.seriT"), "En uzun seri " + std::to_string(stats["bestStreak"].get<int>()));
    EXPECT_EQ(text(d, "Stats.countT"), "Soru 4 · " + std::to_string(right) + " doğru · " +
                                           std::to_string(wrong) + " yanlış · 1 süre doldu");

    // In English the card counts the English questions, of which there are none yet.
    EXPECT_EQ(text(dumps[1], "Stats.oranT"), "Right answers —");
    EXPECT_EQ(text(dumps[1], "Stats.titleT"), "Statistics");

    const Bitmap b = readBmp(shot);
    ASSERT_EQ(b.width, 405);
    auto pixelOf = [&](const std::string& name, float dy = 0) {
        const auto& r = d["rects"][name];
        return b.at(r["world_x"].get<float>() + look::kCanvasWidth / 2,
                    r["world_y"].get<float>() + look::kCanvasHeight / 2 + dy);
    };
    const auto& last = stats["last"];
    ASSERT_EQ(last.size(), 4u);
    for (std::size_t k = 0; k < last.size(); ++k) {
        const float v = last[k];
        const platform::Color want = v > 0   ? pal::good
                                     : v < 0 ? pal::bad
                                             : platform::Color{0.66f, 0.69f, 0.83f, 1};
        // A time-out's stub is short: look at its middle, the others a little above the baseline.
        const std::string bar = "Stats.bar[" + std::to_string(k) + "]";
        const auto px = pixelOf(bar, v == 0 ? 0 : 8);
        EXPECT_TRUE(near(px, want)) << bar << " " << v << " " << hex(px);
    }
    EXPECT_TRUE(near(pixelOf("Stats.bar[4]"), pal::backgroundLow)) << "no fifth result yet";
    EXPECT_TRUE(near(pixelOf("Stats.card", 230), pal::card));
}

}  // namespace
