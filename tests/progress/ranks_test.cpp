#include <gtest/gtest.h>

#include <cmath>

#include "ProgressGame.h"
#include "language/InterfaceTexts.h"
#include "language/Language.h"
#include "progress/Ranks.h"
#include "progress/Score.h"

namespace {

struct RankCase {
    float achievement;
    const char* sprite;
    const char* turkishName;
    const char* englishName;
    platform::Color color;
};

class RankBadge : public ::testing::TestWithParam<RankCase> {};

// The achievement reaches the badge the way the game writes it: Score stores it every frame.
// The names are spelled out, so two ranks whose names or labels were swapped fail here.
TEST_P(RankBadge, PicksTierAtEveryBoundInBothLanguages) {
    const auto& c = GetParam();
    ProgressGame g;
    g.h.get<Score>().basari = c.achievement;
    g.h.frame();
    auto& ranks = g.h.get<Ranks>();
    EXPECT_EQ(ranks.rankBasari, c.achievement);
    EXPECT_EQ(ranks.rankImage->sprite, c.sprite);
    const char* const lowestFirst[] = {"zombie", "bronze", "silver", "gold", "platinum", "diamond", "genius"};
    ASSERT_LT(ranks.rank, 7);
    EXPECT_STREQ(lowestFirst[ranks.rank], c.sprite) << "the dump's rank is the badge's place";
    EXPECT_EQ(ranks.rankText->text, c.turkishName);
    EXPECT_EQ(ranks.rankText->color, c.color);

    g.h.get<Language>().dil = 1;
    g.h.frame(2);
    EXPECT_EQ(ranks.rankText->text, c.englishName);
    EXPECT_EQ(ranks.rankImage->sprite, c.sprite);
}

const platform::Color kZombie = platform::rgb255(230, 94, 119);
const platform::Color kBronze = platform::rgb255(154, 134, 99);
const platform::Color kDiamond = platform::rgb255(9, 117, 255);

INSTANTIATE_TEST_SUITE_P(
    Ranks, RankBadge,
    ::testing::Values(
        RankCase{-0.1f, "zombie", "Zombi", "Zombie", kZombie},
        RankCase{0, "bronze", "Bronz", "Bronze", kBronze},
        RankCase{199.9f, "bronze", "Bronz", "Bronze", kBronze},
        RankCase{200, "silver", "G\u00fcm\u00fc\u015f", "Silver", platform::rgb255(135, 135, 135)},
        RankCase{649.9f, "silver", "G\u00fcm\u00fc\u015f", "Silver", platform::rgb255(135, 135, 135)},
        RankCase{650, "gold", "Alt\u0131n", "Gold", platform::rgb255(242, 202, 12)},
        RankCase{1749.9f, "gold", "Alt\u0131n", "Gold", platform::rgb255(242, 202, 12)},
        RankCase{1750, "platinum", "Platin", "Platinum", platform::rgb255(69, 150, 31)},
        RankCase{3499.9f, "platinum", "Platin", "Platinum", platform::rgb255(69, 150, 31)},
        RankCase{3500, "diamond", "Elmas", "Diamond", kDiamond},
        RankCase{4999.9f, "diamond", "Elmas", "Diamond", kDiamond},
        RankCase{5000, "genius", "Dahi", "Genius", platform::rgb255(209, 81, 255)}));

TEST(Ranks, NotANumberKeepsTheBadge) {
    ProgressGame g;
    g.h.get<Score>().basari = 700;
    g.h.frame();
    g.h.get<Score>().basari = std::nanf("");
    g.h.frame();
    auto& ranks = g.h.get<Ranks>();
    EXPECT_TRUE(std::isnan(ranks.rankBasari));
    EXPECT_EQ(ranks.rankImage->sprite, "gold");
    EXPECT_EQ(ranks.rank, 3);
    EXPECT_EQ(ranks.rankText->text, texts::turkish()[texts::kRankGold]);
    EXPECT_EQ(ranks.rankText->color, platform::rgb255(242, 202, 12));
}

TEST(Ranks, KeepsUpdatingWhileHidden) {
    ProgressGame g;
    auto& ranks = g.h.get<Ranks>();
    ranks.rankImage->enabled = false;
    g.h.get<Score>().basari = 5000;
    g.h.frame();
    EXPECT_EQ(ranks.rankImage->sprite, "genius");
    EXPECT_FALSE(ranks.rankImage->enabled);
}

}  // namespace
