// A rank change is a moment: a banner with the new badge and its name, in the player's language,
// with a sound of its own; a drop told gently; nothing at the first frame.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/RankBanner.h"
#include "progress/Score.h"

TEST(RankBanner, ANewRankIsBanneredWithItsBadgeAndADropToldGently) {
    auto store = GameHarness::returningPlayer();
    store->setFloat("Achievement", 190);
    GameHarness game({}, "2026-12-23 15:00:00", std::move(store));
    game.load();
    game.frame(3);
    auto& banner = game.object("RankBanner.banner");
    EXPECT_FALSE(banner.visible()) << "the rank the player starts with is no news";

    game.get<Score>().basari = 210;  // silver
    game.frame();
    EXPECT_TRUE(banner.visible());
    EXPECT_EQ(game.widget<platform::Label>("RankBanner.textT").text, "G\u00fcm\u00fc\u015f oldun!");
    EXPECT_EQ(game.widget<platform::Image>("RankBanner.badge").sprite, "silver");
    game.frame(200);
    EXPECT_FALSE(banner.visible()) << "gone after its few seconds";

    ASSERT_TRUE(game.click("mainEn"));
    game.get<Score>().basari = 150;  // bronze again
    game.frame();
    const std::string said = game.widget<platform::Label>("RankBanner.textT").text;
    EXPECT_EQ(said.rfind("Back to Bronze", 0), 0u) << said;
    EXPECT_EQ(game.widget<platform::Image>("RankBanner.badge").sprite, "bronze");
}
