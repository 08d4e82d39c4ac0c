#include <gtest/gtest.h>

#include <cmath>

#include "ProgressGame.h"
#include "language/InterfaceTexts.h"
#include "progress/Ranks.h"
#include "progress/Score.h"

namespace {

struct RankCase {
    float achievement;
    const char* sprite;
    std::size_t label;
    platform::Color color;
};

class RankBadge : public ::testing::TestWithParam<RankCase> {};

// The achievement reaches the badge the way the game writes it: Score stores it every frame.
TEST_P(RankBadge, PicksTierAtEveryBound) {
    const auto& c = GetParam();
    ProgressGame g;
    g.h.get<Score>().basari = c.achievement;
    g.h.frame();
    auto& ranks = g.h.get<Ranks>();
    EXPECT_EQ(ranks.rankBasari, c.achievement);
    EXPECT_EQ(ranks.rankImage->sprite, c.sprite);
    EXPECT_EQ(ranks.rankText->text, texts::turkish()[c.label]);
    EXPECT_EQ(ranks.rankText->color, c.color);
}

INSTANTIATE_TEST_SUITE_P(Ranks, RankBadge,
                         ::testing::Values(RankCase{-0.1f, "zombie", 14, platform::rgb255(230, 94, 119)},
                                           RankCase{0, "bronze", 15, platform::rgb255(154, 134, 99)},
                                           RankCase{199.9f, "bronze", 15, platform::rgb255(154, 134, 99)},
                                           RankCase{200, "silver", 16, platform::rgb255(135, 135, 135)},
                                           RankCase{650, "gold", 17, platform::rgb255(242, 202, 12)},
                                           RankCase{1750, "platinum", 18, platform::rgb255(69, 150, 31)},
                                           RankCase{3500, "diamond", 12, platform::rgb255(9, 117, 255)},
                                           RankCase{4999.9f, "diamond", 12, platform::rgb255(9, 117, 255)},
                                           RankCase{5000, "genius", 19, platform::rgb255(209, 81, 255)}));

TEST(Ranks, NotANumberKeepsTheBadge) {
    ProgressGame g;
    g.h.get<Score>().basari = 700;
    g.h.frame();
    g.h.get<Score>().basari = std::nanf("");
    g.h.frame();
    auto& ranks = g.h.get<Ranks>();
    EXPECT_TRUE(std::isnan(ranks.rankBasari));
    EXPECT_EQ(ranks.rankImage->sprite, "gold");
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
