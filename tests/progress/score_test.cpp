#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ProgressGame.h"
#include "language/InterfaceTexts.h"
#include "platform/NumberText.h"
#include "progress/Score.h"
#include "quiz/Buttons.h"
#include "quiz/Timer.h"

namespace {

struct LevelCase {
    const char* name;
    std::int32_t level;
    float min, max;
    float skor;  // what the answer leaves
    std::int32_t wantLevel;
    float wantMin, wantMax;
    std::optional<std::size_t> message;  // the level panel opens with this label's text
    std::int32_t wantTempLevel;
    std::int32_t healthmax, wantHealthmax;
};

class LevelRule : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelRule, MovesLevelRangeAndPanel) {
    const auto& c = GetParam();
    ProgressGame g([&](platform::PreferenceStore& s) {
        s.setInt("Level", c.level);
        s.setFloat("min", c.min);
        s.setFloat("max", c.max);
        s.setInt("Healthmax", c.healthmax);
    });
    auto& h = g.h;
    auto& score = h.get<Score>();
    auto& timer = h.get<Timer>();
    auto* panel = h.get<Buttons>().levelUp;
    panel->shown = false;
    timer.currentTime = 3;

    score.skor = c.skor;
    h.frame();

    EXPECT_EQ(score.level, c.wantLevel);
    EXPECT_EQ(score.skor, 0.0f);
    EXPECT_EQ(score.slider->value(), 0.0f);
    EXPECT_EQ(score.slider->min(), c.wantMin);
    EXPECT_EQ(score.slider->max(), c.wantMax);
    EXPECT_EQ(score.tempLevel, c.wantTempLevel);
    auto& store = h.store();
    EXPECT_EQ(store.getInt("Level"), c.wantLevel);
    EXPECT_EQ(store.getFloat("skor", -1), 0.0f);
    EXPECT_EQ(store.getFloat("min", -1), c.wantMin);
    EXPECT_EQ(store.getFloat("max", -1), c.wantMax);
    EXPECT_EQ(store.getInt("Healthmax"), c.wantHealthmax);
    EXPECT_EQ(panel->shown, c.message.has_value());
    if (c.message) {
        EXPECT_EQ(score.levelUpT->text, texts::turkish()[*c.message]);
        EXPECT_EQ(timer.currentTime, timer.startingTime);
        EXPECT_FALSE(score.popScoreT->enabled);
    } else {
        // The floor opens nothing and leaves the countdown alone.
        EXPECT_EQ(timer.currentTime, 3.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Score, LevelRule,
    ::testing::Values(LevelCase{"ExactlyAtMax", 1, 0, 100, 100, 2, -25, 150, texts::kLevelUp, 0, 5, 6},
                      LevelCase{"OvershootIsLost", 1, 0, 100, 112.4f, 2, -25, 150, texts::kLevelUp, 0, 5, 6},
                      LevelCase{"FloorAtLevelOne", 1, 0, 100, -15, 1, 0, 100, std::nullopt, 0, 5, 5},
                      LevelCase{"DropTwoToOne", 2, -25, 150, -30, 1, 0, 100, texts::kLevelDown, 2, 7, 6},
                      LevelCase{"DropThreeToTwo", 3, -50, 200, -50, 2, -25, 150, texts::kLevelDown, 3, 7, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Score, WrongAnswerAtLevelOneKeepsLevelAndLives) {
    ProgressGame g;
    auto& score = g.h.get<Score>();
    score.skor = 5;
    g.h.frame();
    score.skor = -15;  // 20 seconds off
    g.h.frame();
    EXPECT_EQ(score.skor, 0.0f);
    EXPECT_EQ(score.level, 1);
    EXPECT_FALSE(g.h.get<Buttons>().levelUp->shown);
    // The floor is no drop: the lives' capacity stays as it was.
    EXPECT_EQ(g.h.store().getInt("Healthmax"), 5);
}

TEST(Score, FirstStartWithoutProgressKeys) {
    ProgressGame g;
    auto& score = g.h.get<Score>();
    auto& store = g.h.store();
    EXPECT_EQ(score.level, 1);
    EXPECT_EQ(score.skor, 0.0f);
    EXPECT_EQ(score.basari, 0.0f);
    EXPECT_EQ(score.achiv, 50.0f);
    EXPECT_EQ(score.slider->min(), 0.0f);
    EXPECT_EQ(score.slider->max(), 100.0f);
    EXPECT_EQ(score.popStart, 2.1f);
    // The first frame writes them all.
    EXPECT_EQ(store.getInt("Level"), 1);
    EXPECT_EQ(store.getFloat("Achiv"), 50.0f);
    EXPECT_EQ(store.getFloat("max"), 100.0f);
    EXPECT_TRUE(store.hasKey("min"));
    EXPECT_TRUE(store.hasKey("skor"));
    EXPECT_TRUE(store.hasKey("Achievement"));
    EXPECT_EQ(g.h.widget<platform::Label>("Score.levelT").text, "1");
    EXPECT_EQ(g.h.widget<platform::Label>("Score.maxT").text, "100");
}

TEST(Score, ShowsProgressNumbersAndMirrorsTheBar) {
    ProgressGame g([](platform::PreferenceStore& s) {
        s.setInt("Level", 2);
        s.setFloat("min", -25);
        s.setFloat("max", 150);
        s.setFloat("skor", -12.25f);
        s.setFloat("Achievement", 1234.56f);
    });
    g.h.frame();
    auto& score = g.h.get<Score>();
    // A Turkish game writes its decimals with a comma.
    EXPECT_EQ(g.h.widget<platform::Label>("Score.skorT").text, "-12,3");
    EXPECT_EQ(g.h.widget<platform::Label>("Score.fillT").text, "-12,3");
    EXPECT_EQ(score.skorT->color, platform::kRed);
    EXPECT_EQ(score.fill->color, platform::kRed);
    EXPECT_EQ(score.fillLevel->color, platform::kRed);
    EXPECT_EQ(g.h.widget<platform::Label>("Score.basariT").text, "1234,6");
    EXPECT_EQ(g.h.widget<platform::Label>("Score.levelT").text, "2");
    EXPECT_EQ(g.h.widget<platform::Label>("Score.maxT").text, "150");
    EXPECT_EQ(g.h.widget<platform::Label>("Score.minT").text, "-25");
    EXPECT_EQ(score.sliderLevel->min(), -25.0f);
    EXPECT_EQ(score.sliderLevel->max(), 150.0f);
    EXPECT_EQ(score.sliderLevel->value(), -12.25f);
}

TEST(Score, MirrorFillTakesLastFramesColour) {
    ProgressGame g;
    auto& score = g.h.get<Score>();
    score.skor = -3;
    score.slider->setMin(-25);  // keep the bar off its ends
    g.h.frame();
    EXPECT_EQ(score.fill->color, platform::kRed);
    EXPECT_EQ(score.fillLevel->color, platform::kGreen);
    g.h.frame();
    EXPECT_EQ(score.fillLevel->color, platform::kRed);
}

struct PopCase {
    float popScore;
    const char* text;
    platform::Color color;
};

class PopUpText : public ::testing::TestWithParam<PopCase> {};

TEST_P(PopUpText, SignAndColour) {
    ProgressGame g;
    auto& score = g.h.get<Score>();
    score.popScore = GetParam().popScore;
    score.popTimer = score.popStart;
    score.popScoreT->enabled = true;
    g.h.frame();
    EXPECT_EQ(score.popScoreT->text, GetParam().text);
    EXPECT_EQ(score.popScoreT->color, GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Score, PopUpText,
                         // One sign style, a true minus sign: "+18,0", "\u22127,3".
                         ::testing::Values(PopCase{-7.25f, "\u22127,3", platform::kRed},
                                           PopCase{0.0f, "+0,0", platform::kGreen},
                                           PopCase{18.04f, "+18,0", platform::kGreen}));

TEST(Score, PopUpHidesAfterItsTimeOfRealTimeWhilePaused) {
    ProgressGame g;
    auto& score = g.h.get<Score>();
    g.h.engine->time().timeScale = 0;
    score.popScore = 12;
    score.popTimer = score.popStart;
    score.popScoreT->enabled = true;
    g.h.frame(8, 0.25);
    EXPECT_TRUE(score.popScoreT->enabled);
    EXPECT_EQ(score.popScore, 12.0f);
    g.h.frame(1, 0.25);
    EXPECT_FALSE(score.popScoreT->enabled);
    EXPECT_EQ(score.popScore, 0.0f);
    EXPECT_EQ(score.popTimer, score.popStart);
}

TEST(Score, DeleteallWipesThenNextFrameWritesProgressBack) {
    ProgressGame g([](platform::PreferenceStore& s) {
        s.setInt("Level", 3);
        s.setFloat("min", -50);
        s.setFloat("max", 200);
        s.setFloat("skor", 40);
        s.setFloat("Achievement", 700);
    });
    auto& score = g.h.get<Score>();
    g.h.engine->log().take();
    score.Deleteall();
    EXPECT_TRUE(g.h.store().values().empty());
    EXPECT_EQ(g.h.engine->log().take(), std::vector<std::string>{"silindi"});
    EXPECT_EQ(score.level, 3);
    EXPECT_EQ(score.skor, 40.0f);

    g.h.frame();
    auto& store = g.h.store();
    EXPECT_EQ(store.getFloat("skor", -1), 40.0f);
    EXPECT_EQ(store.getFloat("Achievement", -1), 700.0f);
    EXPECT_EQ(store.getInt("Level", -1), 3);
    EXPECT_EQ(store.getFloat("Achiv", -1), 50.0f);
    EXPECT_EQ(store.getFloat("max", -1), 200.0f);
    EXPECT_EQ(store.getFloat("min", 1), -50.0f);
}

TEST(Score, ResetAsksFirstThenStartsOverAsOnAFirstRun) {
    ProgressGame g([](platform::PreferenceStore& s) {
        s.setInt("Level", 3);
        s.setFloat("min", -50);
        s.setFloat("max", 200);
        s.setFloat("Achievement", 700);
    });
    auto& h = g.h;
    EXPECT_FALSE(h.click("resetYes"));  // hidden until asked
    ASSERT_TRUE(h.click("reset"));
    ASSERT_TRUE(h.click("resetNo"));
    EXPECT_FALSE(h.object("resetConfirm").shown);
    EXPECT_EQ(h.store().getInt("Level"), 3);

    ASSERT_TRUE(h.click("reset"));
    h.engine->log().take();
    ASSERT_TRUE(h.click("resetYes"));
    EXPECT_EQ(h.engine->log().pending().front(), "silindi");
    h.frame();
    auto& score = h.get<Score>();
    EXPECT_EQ(score.level, 1);
    EXPECT_EQ(score.basari, 0.0f);
    EXPECT_EQ(score.slider->max(), 100.0f);
    EXPECT_EQ(h.store().getInt("Level"), 1);
    EXPECT_EQ(h.store().getInt("yeni1"), 0);  // the first run is back
    EXPECT_FALSE(h.object("resetConfirm").shown);
}

TEST(NumberText, Forms) {
    EXPECT_EQ(platform::numtext::oneDecimal(0.04f), "0.0");
    EXPECT_EQ(platform::numtext::oneDecimal(-0.04f), "0.0");
    EXPECT_EQ(platform::numtext::oneDecimal(2.25f), "2.3");
    EXPECT_EQ(platform::numtext::general(150), "150");
    EXPECT_EQ(platform::numtext::general(-25), "-25");
    EXPECT_EQ(platform::numtext::general(12.5f), "12.5");
    EXPECT_EQ(platform::numtext::general(0.1f), "0.1");
}

}  // namespace

namespace {

TEST(Score, LevelUpOnTheFirstFrameShowsTheStoredLanguagesMessage) {
    ProgressGame g([](platform::PreferenceStore& s) {
        s.setInt("dil", 1);
        s.setFloat("skor", 100);
    });
    EXPECT_EQ(g.h.get<Score>().level, 2);
    EXPECT_EQ(g.h.get<Score>().levelUpT->text, texts::english()[texts::kLevelUp]);
}

}  // namespace
