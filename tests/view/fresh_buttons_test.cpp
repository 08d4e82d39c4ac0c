// A button that appears under the finger takes no press for a moment: the zero-lives notice
// vanishes as a life comes back and leaves the start button under it.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "view/FreshButtons.h"

TEST(FreshButtons, AButtonThatAppearsUnderThePointerWaitsHalfASecond) {
    auto store = GameHarness::returningPlayer();
    store->setInt("Health", 0);
    GameHarness game({}, "2026-12-23 15:00:00", std::move(store));
    game.load();
    game.frame(30);
    ASSERT_TRUE(game.object("LivesNotice.panel").visible());
    const auto start = window::boxOf(game.object("Buttons.baslaButton"));
    window::FreshButtons fresh;
    fresh.look(window::drawList(game.engine->root()), {}, 0, start.centreX(), start.centreY());
    EXPECT_FALSE(fresh.fresh(game.object("statsOpen"), 0.1)) << "there all along";

    game.frame(60, 1.0);  // a life comes back: the notice goes, start is under the finger
    ASSERT_FALSE(game.object("LivesNotice.panel").visible());
    const auto items = window::drawList(game.engine->root());
    ASSERT_TRUE(window::reachable(items, {}, game.object("Buttons.baslaButton")));
    EXPECT_TRUE(fresh.fresh(game.object("Buttons.baslaButton"), 60)) << "not yet looked at: just appeared";
    fresh.look(items, {}, 60, start.centreX(), start.centreY());
    EXPECT_TRUE(fresh.fresh(game.object("Buttons.baslaButton"), 60.3));
    EXPECT_FALSE(fresh.fresh(game.object("Buttons.baslaButton"), 60.5 + 1e-6));
}
