// Offscreen screenshots of the main views, made by the real program, checked for what must be on
// them: pixels in the colours of the buttons and the level bar where the layout puts them, and
// every letter of the Turkish texts drawn by the font.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "DriverRun.h"
#include "GameHarness.h"
#include "game/Look.h"
#include "view/Input.h"

namespace {

// The laid-out scene, for the boxes the screenshots are checked at.
window::Box boxOf(const std::string& name) {
    GameHarness game({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    game.load();
    return window::boxOf(game.object(name));
}

struct Shots {
    TempDir data, out;
    DriverResult run;
    Bitmap start, question, result, level, firstRun;
    std::filesystem::path png;

    Shots() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        png = out.path / "start.png";
        auto shot = [&](const char* name) { return "screenshot " + (out.path / name).string() + "\n"; };
        const std::string script = "frame 2\n" + shot("first.bmp") +
                                   "click langTr\nframe 2\n"
                                   "store skor 50.0\nstore Health 5\nstore Healthmax 5\nrestart\nframe 2\n" +
                                   shot("start.bmp") + shot("start.png") +
                                   "click Buttons.baslaButton\nframe 30\n" + shot("question.bmp") +
                                   "click Buttons.fa\nframe 15\n" + shot("result.bmp");  // the card settled
        run = runDriver(script, data.path);

        // A level up: the first question of a fresh start, answered right from 99.5 points.
        const std::string seed =
            "store yeni1 1\nstore Health 5\nstore Healthmax 5\nstore skor 99.5\nrestart\n"
            "frame 2\nclick Buttons.baslaButton\nframe 2\n";
        TempDir probeData;
        auto probe = runDriver(seed + "click Buttons.tr\nframe 3\ndump\n", probeData.path);
        const bool secondIsRight = !probe.dumps().empty() && probe.dumps().back()["store"]["Level"] == 2;
        TempDir levelData;
        levelRun =
            runDriver(seed + (secondIsRight ? "click Buttons.tr\n" : "click Buttons.fa\n") +
                          "frame 75\nclick Buttons.yeniSoruButton\nframe 70\n" + shot("level.bmp") + "dump\n",
                      levelData.path);
        firstRun = readBmp(out.path / "first.bmp");
        start = readBmp(out.path / "start.bmp");
        question = readBmp(out.path / "question.bmp");
        result = readBmp(out.path / "result.bmp");
        level = readBmp(out.path / "level.bmp");
    }
    DriverResult levelRun;
};

Shots& shots() {
    static Shots s;
    return s;
}

TEST(WindowScreenshot, EveryViewIsDrawnAtCanvasSize) {
    auto& s = shots();
    ASSERT_EQ(s.run.status, 0) << s.run.stderrText;
    for (const Bitmap* b : {&s.firstRun, &s.start, &s.question, &s.result, &s.level}) {
        ASSERT_EQ(b->width, 405);
        ASSERT_EQ(b->height, 720);
        std::set<std::uint32_t> colours(b->argb.begin(), b->argb.end());
        EXPECT_GT(colours.size(), 200u) << "a blank picture";
    }
    // The PNG form too: its signature and size.
    std::ifstream in(s.png, std::ios::binary);
    const std::string d{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(d.size(), 24u);
    EXPECT_EQ(d.substr(1, 3), "PNG");
    auto be = [&](std::size_t at) {
        return static_cast<std::uint8_t>(d[at]) << 24 | static_cast<std::uint8_t>(d[at + 1]) << 16 |
               static_cast<std::uint8_t>(d[at + 2]) << 8 | static_cast<std::uint8_t>(d[at + 3]);
    };
    EXPECT_EQ(be(16), 405);
    EXPECT_EQ(be(20), 720);
}

TEST(WindowScreenshot, AnswerButtonsShowOnlyInTheQuestionView) {
    auto& s = shots();
    namespace pal = look::palette;
    for (const char* name : {"Buttons.fa", "Buttons.tr"}) {
        const auto b = boxOf(name);
        // Inside the face, clear of the caption and the rounded corners.
        const float x = b.x + 10, y = b.centreY();
        EXPECT_TRUE(near(s.question.at(x, y), pal::cardRaised)) << name << " " << hex(s.question.at(x, y));
        // On the start view the start card covers them.
        EXPECT_TRUE(near(s.start.at(x, y), pal::card)) << name << " " << hex(s.start.at(x, y));
    }
    const auto start = boxOf("Buttons.baslaButton");
    EXPECT_TRUE(near(s.start.at(start.x + 12, start.centreY()), pal::accent))
        << hex(s.start.at(start.x + 12, start.centreY()));
    const auto next = boxOf("Buttons.yeniSoruButton");
    EXPECT_TRUE(near(s.result.at(next.x + 12, next.centreY()), pal::accent));
    EXPECT_FALSE(near(s.question.at(next.x + 12, next.centreY()), pal::accent));
}

TEST(WindowScreenshot, LevelBarFillsToTheScore) {
    auto& s = shots();
    namespace pal = look::palette;
    const auto bar = boxOf("Score.slider");
    // Score 50 of [0, 100]: green to the middle, the empty track after it.
    EXPECT_TRUE(near(s.start.at(bar.x + bar.w * 0.25f, bar.centreY()), pal::good))
        << hex(s.start.at(bar.x + bar.w * 0.25f, bar.centreY()));
    EXPECT_TRUE(near(s.start.at(bar.x + bar.w * 0.75f, bar.centreY()), pal::backgroundLow, 20))
        << hex(s.start.at(bar.x + bar.w * 0.75f, bar.centreY()));
}

TEST(WindowScreenshot, LevelPanelCoversTheGameWithTheMediumRectangle) {
    auto& s = shots();
    namespace pal = look::palette;
    auto dumps = s.levelRun.dumps();
    ASSERT_FALSE(dumps.empty());
    ASSERT_TRUE(dumps.back()["objects"]["Buttons.levelUp"]["visible"].get<bool>())
        << "no level change happened";
    // The medium rectangle sits at the centre, over the panel.
    EXPECT_TRUE(near(s.level.at(202, 300), pal::ad)) << hex(s.level.at(202, 300));
    const auto reward = boxOf("Buttons.rewardButton");
    EXPECT_TRUE(near(s.level.at(reward.x + 12, reward.centreY()), pal::accent, 40))
        << hex(s.level.at(reward.x + 12, reward.centreY()));
    // The banner at the bottom edge, always.
    EXPECT_TRUE(near(s.level.at(60, 715), pal::ad));
    EXPECT_TRUE(near(s.start.at(60, 715), pal::ad));
}

TEST(WindowScreenshot, TurkishLettersAreDrawnByTheFont) {
    auto& s = shots();
    // The first run shows the Turkish tutorial (ğ, ı, ç, ö, ü) and the start button says "Başla".
    EXPECT_EQ(s.run.stderrText.find("has no glyph"), std::string::npos) << s.run.stderrText;
    EXPECT_EQ(s.run.stderrText.find("cannot"), std::string::npos) << s.run.stderrText;
    // The tutorial's text area is not empty: light text pixels on the card.
    const auto tut = boxOf("Buttons.tutorial");
    int light = 0;
    for (float y = tut.y + 130; y < tut.y + 330; y += 1) {
        for (float x = tut.x + 30; x < tut.x + tut.w - 30; x += 1) {
            if (near(s.firstRun.at(x, y), look::palette::text, 40)) ++light;
        }
    }
    EXPECT_GT(light, 500);
}

}  // namespace
