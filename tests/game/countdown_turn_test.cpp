// A countdown's label turns to its next tenth as its time passes the next half tenth: the window
// and the page take their next frame then, for the question's countdown and the day's ten's.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "daily/Daily.h"
#include "game/CountdownTurn.h"
#include "view/FramePace.h"

TEST(CountdownTurn, TheNextFrameLandsJustPastTheLabelsNextTenth) {
    struct Case {
        double left, wait;
    };
    for (const Case c :
         {Case{25.0, 0.05}, Case{24.96, 0.01}, Case{24.94, 0.09}, Case{24.949, 0.099}, Case{0.03, 0.03}}) {
        EXPECT_NEAR(secondsToTenthTurn(c.left), c.wait + 0.001, 1e-9) << c.left << " s left";
    }
}

TEST(CountdownTurn, InTheLastSecondsAFrameAlsoLandsAsEachWholeSecondTicks) {
    struct Case {
        double left, wait;
    };
    for (const Case c : {Case{5.03, 0.03}, Case{4.5, 0.05}, Case{1.02, 0.02}, Case{0.7, 0.05},
                         Case{6.03, 0.08}, Case{5.0, 0.05}}) {
        EXPECT_NEAR(secondsToCountdownStep(c.left), c.wait + 0.001, 1e-9) << c.left << " s left";
    }
}

TEST(CountdownTurn, BothCountdownsPaceTheirFramesByTheTenthAndOnlyWhileTheyCount) {
    GameHarness game({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    game.load();
    game.frame(2);
    EXPECT_LT(secondsToCountdownTurn(*game.engine), 0) << "the start view counts nothing";

    ASSERT_TRUE(game.click("dailyOpen"));
    game.frame(1);
    ASSERT_EQ(game.get<Daily>().state, "question");
    EXPECT_FALSE(window::countsOnScreen(*game.engine)) << "no longer thirty frames a second";
    game.frame(7, 0.1);
    const double wait = secondsToCountdownTurn(*game.engine);
    EXPECT_GT(wait, 0);
    EXPECT_LE(wait, 0.101);
    EXPECT_NEAR(wait, secondsToTenthTurn(game.get<Daily>().secondsLeft), 1e-9);

    ASSERT_TRUE(game.click("Daily.first"));
    game.frame(2);
    ASSERT_EQ(game.get<Daily>().state, "answer");
    EXPECT_LT(secondsToCountdownTurn(*game.engine), 0) << "an answered question counts no more";

    ASSERT_TRUE(game.click("dailyClose"));
    game.frame(2);
    ASSERT_TRUE(game.click("Buttons.baslaButton"));
    game.frame(3);
    EXPECT_GT(secondsToCountdownTurn(*game.engine), 0) << "the question's own countdown";
}
