#include <gtest/gtest.h>

#include "ProgressGame.h"
#include "progress/RankScrool.h"
#include "progress/Ranks.h"

namespace {

struct Carousel : ::testing::Test {
    GameHarness h{GameSettings{}, "2026-12-23 15:00:00", GameHarness::returningPlayer()};
    platform::GameObject* strip = nullptr;

    void SetUp() override {
        h.load();
        strip = &h.object("RankScrool.panel");
    }
    platform::GameObject& badge(int i) { return h.object("RankScrool.image[" + std::to_string(i) + "]"); }
};

struct GlideCase {
    const char* name;
    float stripX;
    double dt;
    float timeScale;
    float want;
};

class CarouselGlide : public ::testing::TestWithParam<GlideCase> {};

TEST_P(CarouselGlide, TowardNearestBadge) {
    const auto& c = GetParam();
    GameHarness h({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    h.load();
    h.frame();
    auto& strip = h.object("RankScrool.panel");
    strip.rect.x = c.stripX;
    h.engine->time().timeScale = c.timeScale;
    h.frame(1, c.dt);
    EXPECT_FLOAT_EQ(strip.rect.x, c.want);
}

INSTANTIATE_TEST_SUITE_P(RankScrool, CarouselGlide,
                         ::testing::Values(
                             // A 60 fps frame closes a twelfth of the gap to badge 1's place.
                             GlideCase{"OneTwelfth", -150, 1.0 / 60.0, 1,
                                       -150 + (-200 + 150) * (5.0f / 60.0f)},
                             GlideCase{"LongFrameJumps", -150, 0.25, 1, -200},
                             GlideCase{"FifthOfASecondJumps", -430, 0.2, 1, -400},
                             GlideCase{"TieGoesToHigherIndex", -100, 0.25, 1, -200},
                             GlideCase{"PausedStaysPut", -150, 0.25, 0, -150},
                             GlideCase{"PastTheLastBadge", -1500, 0.25, 1, -1200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Carousel, SpacingDropsTheFraction) {
    badge(1).rect.x = 200.7f;
    h.frame();
    strip->rect.x = -590;  // badge 3 nearest
    h.frame(1, 0.25);
    EXPECT_EQ(strip->rect.x, -600.0f);
}

TEST_F(Carousel, HoldsStillWhileDraggedAndSnapsAfter) {
    h.frame();
    auto& drag = *strip->drag;
    drag.begin();
    drag.move(-130, 0);
    h.frame(1, 0.25);
    EXPECT_EQ(strip->rect.x, -130.0f);
    drag.move(-30, 0);
    h.frame(1, 0.25);
    EXPECT_EQ(strip->rect.x, -160.0f);
    drag.end();
    h.frame(1, 0.25);
    EXPECT_EQ(strip->rect.x, -200.0f);
}

TEST_F(Carousel, OpenHidesMainBadgeAndCloseBringsItBack) {
    h.frame();
    auto& ranks = h.get<Ranks>();
    auto& screen = h.object("RankScrool.allranks");
    EXPECT_FALSE(screen.shown);
    EXPECT_FALSE(h.click("ranksClose"));  // on the hidden screen
    ASSERT_TRUE(h.click("ranksOpen"));
    EXPECT_TRUE(screen.shown);
    EXPECT_FALSE(ranks.rankImage->enabled);
    EXPECT_FALSE(ranks.rankText->enabled);
    ASSERT_TRUE(h.click("ranksClose"));
    EXPECT_FALSE(screen.shown);
    EXPECT_TRUE(ranks.rankImage->enabled);
    EXPECT_TRUE(ranks.rankText->enabled);
}

}  // namespace
