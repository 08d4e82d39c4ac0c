// Faults the monkey run found in the game, kept as the tests that show them. They are disabled
// until the owners mend them; each comment says how to see the fault from the headless driver.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "quiz/Soru.h"

namespace {

// A click on the start button between a scene load and its first frame runs Soru.yeniSoru before
// Soru's set-up: the empty pool is built anew (399), then the set-up appends the stored pool
// to it, and the pool holds every position twice ("list" 798). The window takes input between
// a reload and the next frame too. Reproduce:
//   printf 'store yeni1 1\nstore Health 5\nstore Healthmax 5\nrestart\nclick
//   Buttons.baslaButton\nframe\ndump\n' | quiz --headless --data-dir DIR --clock "2026-12-23 15:00:00"
//   --script -      => "list":798
TEST(SoakFindings, DISABLED_AStartClickedBeforeTheFirstFrameKeepsOnePoolOfTheBank) {
    GameHarness h({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    h.load();
    h.frame();
    h.engine->loadScene(kGameSceneName);
    ASSERT_TRUE(h.click("Buttons.baslaButton"));
    h.frame();
    EXPECT_LE(h.get<Soru>().list.size(), 399u);
    EXPECT_LE(h.store().getInt("list"), 399);
}

// The answer buttons stay shown and clickable after the answer, with the result panel up and no
// countdown running, even at zero lives: each further click scores the same question again at
// the full 25 seconds, takes another entry off the pool (or none, once the drawn index lies past
// its end) and appends the same position to the wrong-answer pool again. Reproduce:
//   ... click Buttons.baslaButton / frame 2 / click Buttons.fa / frame 2 / click Buttons.fa / frame 2 / dump
//   => the achievement moves by 25 more for the same question (by 50 in all, down when the
//      answer was wrong, with "listFalse":[p, p]), and the pool loses an entry never asked.
TEST(SoakFindings, DISABLED_AnAnsweredQuestionIsNotScoredAgain) {
    GameHarness h({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    h.load();
    h.frame();
    ASSERT_TRUE(h.click("Buttons.baslaButton"));
    h.frame(2);
    ASSERT_TRUE(h.click("Buttons.fa"));
    h.frame(2);
    const auto pool = h.get<Soru>().list.size();
    const float achievement = h.store().getFloat("Achievement");
    h.click("Buttons.fa");
    h.frame(2);
    EXPECT_EQ(h.get<Soru>().list.size(), pool);
    EXPECT_EQ(h.store().getFloat("Achievement"), achievement);
    EXPECT_LE(h.get<Soru>().listFalse.size(), 1u);
}

}  // namespace
