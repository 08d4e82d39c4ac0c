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

#include "DriverRun.h"
#include "GameHarness.h"
#include "app/WindowInput.h"
#include "game/Look.h"

namespace {

// A 32-bit BMP as SDL writes it.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // top row first
    std::uint32_t at(float x, float y) const {
        const int ix = std::clamp(static_cast<int>(x), 0, width - 1),
                  iy = std::clamp(static_cast<int>(y), 0, height - 1);
        return argb[static_cast<std::size_t>(iy) * width + ix];
    }
};

std::uint32_t u32(const std::string& d, std::size_t at) {
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8 |
           static_cast<std::uint8_t>(d[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d[at + 3])) << 24;
}

Bitmap readBmp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string d{std::istreambuf_iterator<char>(in), {}};
    Bitmap b;
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return b;
    const std::uint32_t offset = u32(d, 10);
    b.width = static_cast<int>(u32(d, 18));
    const int h = static_cast<int>(u32(d, 22));
    b.height = std::abs(h);
    if ((u32(d, 28) & 0xFFFF) != 32) return Bitmap{};
    std::uint32_t rm = 0x00FF0000, gm = 0x0000FF00, bm = 0x000000FF;
    if (u32(d, 30) == 3) {  // bit fields
        rm = u32(d, 54);
        gm = u32(d, 58);
        bm = u32(d, 62);
    }
    auto channel = [](std::uint32_t v, std::uint32_t mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return (v >> shift) & 0xFF;
    };
    b.argb.resize(static_cast<std::size_t>(b.width) * b.height);
    for (int y = 0; y < b.height; ++y) {
        const int row = h > 0 ? b.height - 1 - y : y;
        for (int x = 0; x < b.width; ++x) {
            const std::uint32_t v = u32(d, offset + (static_cast<std::size_t>(row) * b.width + x) * 4);
            b.argb[static_cast<std::size_t>(y) * b.width + x] =
                0xFF000000u | channel(v, rm) << 16 | channel(v, gm) << 8 | channel(v, bm);
        }
    }
    return b;
}

bool near(std::uint32_t px, platform::Color c, int tolerance = 14) {
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return std::abs(r - ch(c.r)) <= tolerance && std::abs(g - ch(c.g)) <= tolerance &&
           std::abs(b - ch(c.b)) <= tolerance;
}

std::string hex(std::uint32_t px) {
    char s[16];
    std::snprintf(s, sizeof s, "#%06X", px & 0xFFFFFFu);
    return s;
}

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
                                   "click Buttons.fa\nframe 3\n" + shot("result.bmp");
        run = runDriver(script, data.path);

        // A level up: the first question of a fresh start, answered right from 99.5 points.
        const std::string seed =
            "store yeni1 1\nstore Health 5\nstore Healthmax 5\nstore skor 99.5\nrestart\n"
            "frame 2\nclick Buttons.baslaButton\nframe 2\n";
        TempDir probeData;
        auto probe = runDriver(seed + "click Buttons.tr\nframe 3\ndump\n", probeData.path);
        const bool secondIsRight = !probe.dumps().empty() && probe.dumps().back()["store"]["Level"] == 2;
        TempDir levelData;
        levelRun = runDriver(seed + (secondIsRight ? "click Buttons.tr\n" : "click Buttons.fa\n") +
                                 "frame 75\n" + shot("level.bmp") + "dump\n",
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
