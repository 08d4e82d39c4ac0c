// A level move is a moment after the answer that made it: the result card and its points first,
// the level panel at the tap on, saying the new level and what the move did to the lives, with a
// picture for each way; the next countdown starts whole after it, and the tenth result's
// interstitial waits for the tap after the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "GameHarness.h"
#include "ads/InterAds.h"
#include "game/LevelPanel.h"
#include "platform/SoundPlayer.h"
#include "progress/Score.h"
#include "quiz/Soru.h"
#include "quiz/Timer.h"

namespace {

struct Game {
    GameHarness h;
    explicit Game(const std::function<void(platform::PreferenceStore&)>& seed = {})
        : h(GameSettings{}, "2026-12-23 15:00:00", [&] {
              auto s = GameHarness::returningPlayer();
              if (seed) seed(*s);
              return s;
          }()) {
        h.load();
        h.frame();
    }
    bool shown(const std::string& name) { return h.object(name).visible(); }
    std::string text(const std::string& name) { return h.widget<platform::Label>(name).text; }
    std::vector<std::string> sounds() {
        return dynamic_cast<platform::RecordingSoundPlayer&>(h.engine->sound()).take();
    }
    int adCalls(const std::string& name) {
        auto calls = h.ads->takeCalls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](auto& c) { return c.call == name; }));
    }
    void answer(bool right) {
        ASSERT_TRUE(h.click(h.get<Soru>().sahih == right ? "Buttons.tr" : "Buttons.fa"));
        h.frame();
    }
};

bool contains(const std::vector<std::string>& all, const std::string& one) {
    return std::find(all.begin(), all.end(), one) != all.end();
}

TEST(LevelPanel, ComesAfterTheResultCardAtTheTapOnAndTheNextCountdownStartsWhole) {
    Game g([](auto& s) { s.setFloat("skor", 90); });
    ASSERT_TRUE(g.h.click("Buttons.baslaButton"));
    g.h.frame(30);
    g.sounds();
    g.answer(true);

    // The answer's own moment: the card with its verdict and points; the level is saved already.
    EXPECT_EQ(g.h.store().getInt("Level"), 2);
    EXPECT_TRUE(g.shown("Buttons.panel"));
    EXPECT_FALSE(g.shown("Buttons.levelUp"));
    EXPECT_TRUE(g.h.widget<platform::Label>("Score.popScoreT").enabled);
    EXPECT_EQ(g.text("Verdict.verdictT"), "\u2713 Do\u011fru!");
    EXPECT_FALSE(contains(g.sounds(), "levelup")) << "the level's sound comes with its panel";
    g.h.frame(300);
    EXPECT_TRUE(g.shown("Buttons.panel")) << "the panel waits for the player";
    EXPECT_TRUE(g.h.get<LevelPanel>().waiting);

    // The language switched meanwhile: the panel speaks the one on now.
    ASSERT_TRUE(g.h.click("mainEn"));
    ASSERT_TRUE(g.h.click("Buttons.yeniSoruButton"));
    EXPECT_TRUE(g.shown("Buttons.levelUp"));
    EXPECT_FALSE(g.shown("Buttons.panel"));
    EXPECT_FALSE(g.shown("Buttons.timer")) << "the tap opened the panel, not a question";
    EXPECT_EQ(g.text("LevelPanel.levelT"), "Level 2");
    EXPECT_EQ(g.text("Score.levelUpT"), "Well done! Level up.");
    EXPECT_EQ(g.text("LevelPanel.livesT"), "One more life slot: 5/5\u00A0\u2192\u00A05/6");
    EXPECT_EQ(g.h.widget<platform::Image>("Buttons.levelUp").sprite, "level-up");
    EXPECT_TRUE(contains(g.sounds(), "levelup"));

    // Closed, the start view; the question the player then starts reads its whole 25 s in its
    // first picture and after its first frame.
    ASSERT_TRUE(g.h.click("Buttons.closeLevel"));
    EXPECT_TRUE(g.shown("Buttons.ilkPanel"));
    g.h.frame(120);
    ASSERT_TRUE(g.h.click("Buttons.baslaButton"));
    EXPECT_TRUE(g.shown("Buttons.timer"));
    EXPECT_EQ(g.text("Timer.timerT"), "25.0");
    g.h.frame();
    EXPECT_EQ(g.text("Timer.timerT"), "25.0");
    EXPECT_GT(g.h.get<Timer>().currentTime, 24.9f);
}

// What the panel says, opened at once by a move with no result card up (a score set in the save).
TEST(LevelPanel, SaysTheNewLevelAndWhatTheMoveDidToTheLives) {
    struct Case {
        const char* name;
        std::int32_t dil, level, health, most;
        float min, max, skor;
        const char *levelText, *livesText, *picture;
    };
    const Case cases[] = {
        {"up", 0, 1, 5, 5, 0, 100, 100, "Seviye 2", "Bir can yuvas\u0131 daha: 5/5\u00A0\u2192\u00A05/6",
         "level-up"},
        {"up, lives spent", 1, 4, 2, 8, -75, 250, 250, "Level 5",
         "One more life slot: 2/8\u00A0\u2192\u00A02/9", "level-up"},
        // The count is held under the lowered most.
        {"down, full lives", 0, 2, 6, 6, -25, 150, -25, "Seviye 1",
         "Bir can yuvas\u0131 eksildi: 6/6\u00A0\u2192\u00A05/5", "level-down"},
        // Already at the least most: the drop takes no slot.
        {"down at the least", 1, 3, 5, 5, -50, 200, -50, "Level 2", "Your lives: 5/5", "level-down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game g([&](auto& s) {
            s.setInt("dil", c.dil);
            s.setInt("Level", c.level);
            s.setInt("Health", c.health);
            s.setInt("Healthmax", c.most);
            s.setFloat("min", c.min);
            s.setFloat("max", c.max);
            s.setFloat("skor", c.skor);
        });
        EXPECT_TRUE(g.shown("Buttons.levelUp"));
        EXPECT_EQ(g.text("LevelPanel.levelT"), c.levelText);
        EXPECT_EQ(g.text("LevelPanel.livesT"), c.livesText);
        EXPECT_EQ(g.h.widget<platform::Image>("Buttons.levelUp").sprite, c.picture);
        EXPECT_EQ(g.h.widget<platform::Image>("Buttons.levelUp").color, platform::kWhite);
    }
}

// The tenth result moves the level: its tap on opens the level panel, and the interstitial comes
// a second after the tap that starts the next question, which begins whole once the ad is closed.
TEST(LevelPanel, TheTenthResultsInterstitialWaitsForTheTapAfterThePanel) {
    Game g;
    g.h.frame();
    for (int n = 1; n <= 9; ++n) {
        ASSERT_TRUE(g.h.click(n == 1 ? "Buttons.baslaButton" : "Buttons.yeniSoruButton"));
        g.h.frame(26, 1.0);  // time's up: a result, no points
    }
    g.h.get<Score>().skor = 99.5f;
    ASSERT_TRUE(g.h.click("Buttons.yeniSoruButton"));
    g.h.frame(30);
    g.answer(true);
    ASSERT_TRUE(g.h.get<InterAds>().due);
    ASSERT_TRUE(g.h.get<LevelPanel>().waiting);
    g.adCalls("");

    ASSERT_TRUE(g.h.click("Buttons.yeniSoruButton"));
    g.h.frame(120);
    EXPECT_TRUE(g.shown("Buttons.levelUp"));
    EXPECT_EQ(g.adCalls("interstitial.show"), 0) << "the panel is the player's own moment";
    EXPECT_FALSE(g.h.ads->coversScreen());

    ASSERT_TRUE(g.h.click("Buttons.closeLevel"));
    g.h.frame(30);
    ASSERT_TRUE(g.h.click("Buttons.baslaButton"));
    g.h.frame(50);
    EXPECT_EQ(g.adCalls("interstitial.show"), 0) << "never within a second of a tap";
    EXPECT_FALSE(g.shown("Buttons.timer"));
    g.h.frame(15);
    EXPECT_EQ(g.adCalls("interstitial.show"), 1);
    ASSERT_TRUE(g.h.ads->close());
    g.h.frame();
    EXPECT_TRUE(g.shown("Buttons.timer"));
    EXPECT_EQ(g.text("Timer.timerT"), "25,0");
    EXPECT_GT(g.h.get<Timer>().currentTime, 24.9f);
}

}  // namespace
