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

TEST(StatsCard, TheScreenshotShowsTheStoredFigures) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TempDir data, out;
    const auto shot = out.path / "card.bmp";
    // Six Turkish results as the store keeps them: three right (the fastest after 2 s), a wrong
    // one, one more right and a time-out; then the card, and the same card in English.
    const auto run = runDriver(
        "frame\nclick langTr\nframe 70\n"
        "store statAnsweredTr 5\nstore statRightTr 4\nstore statWrongTr 1\nstore statTimeoutTr 1\n"
        "store statBestTr 3\nstore statStreakTr 0\nstore statWonTr 57.5\nstore statFastestTr 2.0\n"
        "store statLastTr \"23.0 12.5 2.0 -15.0 20.0 0.0\"\n"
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
    auto text = [&](const nlohmann::json& dump, const char* name) {
        return dump["labels"][name]["text"].get<std::string>();
    };
    EXPECT_EQ(text(d, "Stats.oranT"), "Doğru oranı %67");
    EXPECT_EQ(text(d, "Stats.seriT"), "En uzun seri 3");
    EXPECT_EQ(text(d, "Stats.nowT"), "Şimdiki seri 0");
    EXPECT_EQ(text(d, "Stats.countT"), "Soru 6 · 4 doğru · 1 yanlış · 1 süre doldu");
    EXPECT_EQ(text(d, "Stats.wonT"), "Kazanılan süre 57,5 sn");
    EXPECT_EQ(text(d, "Stats.fastT"), "En hızlı doğru 2,0 sn");
    EXPECT_EQ(d["components"]["Stats"]["ratio"], 67);

    // In English the card counts the English questions, of which there are none yet.
    EXPECT_EQ(text(dumps[1], "Stats.oranT"), "Right answers —");
    EXPECT_EQ(text(dumps[1], "Stats.titleT"), "Statistics");
    EXPECT_EQ(text(dumps[1], "Stats.wonT"), "Seconds won 0.0 s") << "English writes a decimal point";

    const Bitmap b = readBmp(shot);
    ASSERT_EQ(b.width, 405);
    auto pixelOf = [&](const std::string& name, float dy = 0) {
        const auto& r = d["rects"][name];
        return b.at(r["world_x"].get<float>() + look::kCanvasWidth / 2,
                    r["world_y"].get<float>() + look::kCanvasHeight / 2 + dy);
    };
    const float last[] = {23, 12.5f, 2, -15, 20, 0};
    for (std::size_t k = 0; k < std::size(last); ++k) {
        const float v = last[k];
        const platform::Color want = v > 0   ? pal::good
                                     : v < 0 ? pal::bad
                                             : platform::Color{0.66f, 0.69f, 0.83f, 1};
        // A short bar (a time-out's stub, 2 s left): look at its middle, the others a little off
        // it, toward the edge the bar grows from.
        const std::string bar = "Stats.bar[" + std::to_string(k) + "]";
        const auto px = pixelOf(bar, std::abs(v) < 5 ? 0 : v < 0 ? -8 : 8);
        EXPECT_TRUE(near(px, want)) << bar << " " << v << " " << hex(px);
    }
    // Not by colour alone: a right answer's bar stands on the chart's floor, a wrong one's hangs
    // from its top.
    auto atChartEdge = [&](const std::string& bar, float dy) {
        return b.at(d["rects"][bar]["world_x"].get<float>() + look::kCanvasWidth / 2,
                    d["rects"]["Stats.chart"]["world_y"].get<float>() + look::kCanvasHeight / 2 + dy);
    };
    EXPECT_TRUE(near(atChartEdge("Stats.bar[4]", 30), pal::good)) << "a right answer on the floor";
    EXPECT_TRUE(near(atChartEdge("Stats.bar[4]", -30), pal::backgroundLow));
    EXPECT_TRUE(near(atChartEdge("Stats.bar[3]", -30), pal::bad)) << "a wrong answer from the top";
    EXPECT_TRUE(near(atChartEdge("Stats.bar[3]", 30), pal::backgroundLow));
    EXPECT_TRUE(near(pixelOf("Stats.bar[6]"), pal::backgroundLow)) << "no seventh result";
    EXPECT_TRUE(near(pixelOf("Stats.card", 230), pal::card));
}

}  // namespace
