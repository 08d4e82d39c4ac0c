// The countdown's last five seconds: its figure turns red and pulses, and only then.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/CountdownWarning.h"
#include "game/Motion.h"
#include "quiz/Timer.h"

TEST(CountdownWarning, TheLastFiveSecondsTurnTheFigureRedAndPulse) {
    GameHarness game({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    game.load();
    game.frame(2);
    ASSERT_TRUE(game.click("Buttons.baslaButton"));
    auto& figure = game.object("Timer.timerT");
    auto& label = game.widget<platform::Label>("Timer.timerT");
    game.frame(10, 1.0);  // 15 s left
    EXPECT_FALSE(game.get<CountdownWarning>().warning);
    EXPECT_EQ(label.color, platform::kWhite);
    EXPECT_FLOAT_EQ(figure.opacity, 1);

    game.frame(10, 1.0);  // 5 s left: the warning starts with its second
    game.frame(1, 0.5);
    EXPECT_TRUE(game.get<CountdownWarning>().warning);
    EXPECT_EQ(label.color, platform::kRed);
    const float halfway = figure.opacity;
    game.frame(1, 0.45);
    EXPECT_LT(figure.opacity, halfway) << "dimmer towards the second's end";
    EXPECT_GE(figure.opacity, 0.5f) << "never too faint to read";
    game.get<Motion>().reduced = true;
    game.frame(1, 0.1);
    EXPECT_EQ(label.color, platform::kRed);
    EXPECT_FLOAT_EQ(figure.opacity, 1) << "less motion: the colour alone";

    // The time-out ends it; the next question starts plain.
    game.frame(10, 1.0);
    ASSERT_TRUE(game.object("Buttons.panel").visible());
    EXPECT_FALSE(game.get<CountdownWarning>().warning);
    EXPECT_EQ(label.color, platform::kWhite);
    EXPECT_FLOAT_EQ(figure.opacity, 1);
}
