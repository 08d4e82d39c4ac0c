// After an answer the score and the achievement count to their new values on screen, in the
// player's number style, while the game's own figures, the store and the dump change at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameHarness.h"
#include "game/CountUp.h"
#include "progress/Score.h"
#include "quiz/Soru.h"

namespace {

// A label's figure, read back in either number style.
float figure(std::string text) {
    for (auto& c : text) {
        if (c == ',') c = '.';
    }
    return std::stof(text);
}

struct Case {
    const char* name;
    bool right;
    std::int32_t dil;
    bool reduced;
    float skor = 40;  // before the answer; near the bar's top, a right answer moves the level
};

class CountUpTest : public ::testing::TestWithParam<Case> {};

TEST_P(CountUpTest, TheLabelsRunToTheNewValuesAndTheFiguresMoveAtOnce) {
    const Case& c = GetParam();
    GameSettings settings;
    settings.reducedMotion = c.reduced;
    auto store = GameHarness::returningPlayer();
    store->setInt("dil", c.dil);
    store->setFloat("Achievement", 430.0f);
    store->setFloat("skor", c.skor);
    GameHarness game(settings, "2026-12-23 15:00:00", std::move(store));
    game.load();
    game.frame(2);
    auto& score = game.get<Score>();
    const auto& count = game.get<CountUp>();
    auto text = [&](const char* name) { return game.widget<platform::Label>(name).text; };
    EXPECT_EQ(text("Score.basariT"), c.dil == 1 ? "430.0" : "430,0") << "the first frame counts nothing";
    EXPECT_FALSE(count.counting);

    ASSERT_TRUE(game.click("Buttons.baslaButton"));
    game.frame(300);  // five seconds off the countdown: twenty points at stake
    ASSERT_TRUE(game.click(game.get<Soru>().sahih == c.right ? "Buttons.tr" : "Buttons.fa"));
    game.frame();
    const float skor = score.skor, basari = score.basari;
    ASSERT_NEAR(basari, c.right ? 450 : 410, 0.5f);
    EXPECT_FLOAT_EQ(game.store().getFloat("Achievement"), basari) << "saved at once";
    EXPECT_FLOAT_EQ(game.store().getFloat("skor"), skor);

    const bool levelUp = c.skor + 20 >= 100 && c.right;
    if (levelUp) {
        ASSERT_EQ(score.level, 2);
        EXPECT_EQ(text("Score.skorT"), "0,0") << "the new level's score shows at once, as the bar does";
        EXPECT_TRUE(count.counting) << "the achievement counts all the same";
    }
    if (c.reduced) {
        EXPECT_FALSE(count.counting);
        EXPECT_FLOAT_EQ(figure(text("Score.basariT")), std::round(basari * 10) / 10) << "at once";
        EXPECT_FLOAT_EQ(figure(text("Score.skorT")), std::round(skor * 10) / 10);
        return;
    }
    game.frame(12);  // a fifth of a second: on the way
    EXPECT_TRUE(count.counting);
    const float achievementOnTheWay = figure(text("Score.basariT"));
    const float scoreOnTheWay = figure(text("Score.skorT"));
    EXPECT_GT(std::abs(achievementOnTheWay - 430), 1) << text("Score.basariT");
    EXPECT_GT(std::abs(achievementOnTheWay - basari), 1) << text("Score.basariT");
    EXPECT_EQ((achievementOnTheWay > 430), c.right) << "up for a gain, down for a loss";
    if (!levelUp) {
        EXPECT_GT(std::abs(scoreOnTheWay - skor), 1) << text("Score.skorT");
    }
    EXPECT_EQ(text("Score.fillT"), text("Score.skorT")) << "the bar's figure counts with it";
    const std::string sep = c.dil == 1 ? "." : ",";
    EXPECT_NE(text("Score.basariT").find(sep), std::string::npos) << "in the player's number style";
    EXPECT_FLOAT_EQ(score.basari, basari) << "only the labels count";

    game.frame(30);  // 0.7 s in all
    EXPECT_FALSE(count.counting);
    EXPECT_FLOAT_EQ(figure(text("Score.basariT")), std::round(basari * 10) / 10);
    EXPECT_FLOAT_EQ(figure(text("Score.skorT")), std::round(skor * 10) / 10);
    EXPECT_EQ(text("Score.fillT"), text("Score.skorT"));
}

INSTANTIATE_TEST_SUITE_P(Answers, CountUpTest,
                         ::testing::Values(Case{"right_in_Turkish", true, 0, false},
                                           Case{"wrong_in_English", false, 1, false},
                                           Case{"right_with_less_motion", true, 0, true},
                                           Case{"a_level_up", true, 0, false, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
