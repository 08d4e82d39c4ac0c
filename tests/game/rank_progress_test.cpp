// The way up the ranks, as the badge corner and the ranks screen word it.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/RankProgress.h"

namespace {

struct Case {
    float total;
    std::int32_t rank;
    const char* text;
    float way;  // of the bar
};

class RankProgressTest : public ::testing::TestWithParam<Case> {};

TEST_P(RankProgressTest, TheCornerShowsTheWayToTheNextRankAndTheScreenMarksTheOwn) {
    const Case& c = GetParam();
    auto store = GameHarness::returningPlayer();
    store->setFloat("Achievement", c.total);
    store->setInt("dil", 1);
    GameHarness game({}, "2026-12-23 15:00:00", std::move(store));
    game.load();
    game.frame(2);
    const auto& p = game.get<RankProgress>();
    EXPECT_EQ(p.rank, c.rank);
    EXPECT_EQ(game.widget<platform::Label>("RankProgress.textT").text, c.text);
    EXPECT_FLOAT_EQ(game.widget<platform::Slider>("RankProgress.bar").value(), c.way);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(game.object("RankProgress.mine[" + std::to_string(k) + "]").shown, k == c.rank) << k;
    }
    const std::string summary = game.widget<platform::Label>("RankProgress.summaryT").text;
    EXPECT_EQ(summary.find("\u2605 Your rank: " + game.widget<platform::Label>("Ranks.rankText").text), 0u)
        << summary;
}

// At a shared bound the higher rank is the player's, as the badge picks it.
INSTANTIATE_TEST_SUITE_P(Totals, RankProgressTest,
                         ::testing::Values(Case{-12, 0, "12 to Bronze", 0},
                                           Case{-1.8f, 0, "1.8 to Bronze", 0}, Case{0, 1, "0 / 200", 0},
                                           Case{425, 2, "425 / 650", 0.5f}, Case{650, 3, "650 / 1750", 0},
                                           Case{5000, 6, "5000", 1}, Case{5230, 6, "5230", 1}));

TEST(RankProgress, EveryBadgeOnTheRanksScreenCarriesItsThreshold) {
    GameHarness game({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    game.load();
    game.frame(2);
    const char* expected[] = {"< 0", "0+", "200+", "650+", "1750+", "3500+", "5000+"};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(game.widget<platform::Label>("RankProgress.thresholds[" + std::to_string(k) + "]").text,
                  expected[k]);
    }
}

}  // namespace

TEST(RankProgress, BelowZeroTheCornerTellsTheWayBackInTheLanguage) {
    // Rounded up, what it still takes: a tenth on a short way, whole from ten on, so the words fit
    // the corner's tile; a way shorter than a tenth is a tenth, never nothing.
    const struct {
        float achievement;
        int dil;
        const char* said;
    } table[] = {
        {-1.8f, 0, "Bronz i\u00e7in 1,8"}, {-1.8f, 1, "1.8 to Bronze"},   {-9.9f, 0, "Bronz i\u00e7in 9,9"},
        {-21.7f, 0, "Bronz i\u00e7in 22"}, {-121.2f, 1, "122 to Bronze"}, {-10, 1, "10 to Bronze"},
        {-0.04f, 1, "0.1 to Bronze"},      {-1.23f, 1, "1.3 to Bronze"},  {-9.94f, 0, "Bronz i\u00e7in 10"},
    };
    for (const auto& row : table) {
        auto store = GameHarness::returningPlayer();
        store->setFloat("Achievement", row.achievement);
        store->setInt("dil", row.dil);
        GameHarness game({}, "2026-12-23 15:00:00", std::move(store));
        game.load();
        game.frame(2);
        EXPECT_EQ(game.widget<platform::Label>("RankProgress.textT").text, row.said) << row.achievement;
    }
}
