// Faults the monkey run found in the game, kept as the tests that show them mended.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "quiz/Soru.h"

namespace {

// A click on the start button between a scene load and its first frame used to run
// Soru.yeniSoru before Soru's set-up: the empty pool was built anew, then the set-up appended
// the stored pool to it, and every position stood in the pool twice. Set-ups now run before a
// click is delivered, as they do before a frame.
TEST(SoakFindings, AStartClickedBeforeTheFirstFrameKeepsOnePoolOfTheBank) {
    GameHarness h({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    h.load();
    h.frame();
    h.engine->loadScene(kGameSceneName);
    ASSERT_TRUE(h.click("Buttons.baslaButton"));
    h.frame();
    EXPECT_LE(h.get<Soru>().list.size(), 399u);
    EXPECT_LE(h.store().getInt("list"), 399);
}

}  // namespace
