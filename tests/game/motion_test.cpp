// Small motion on real time: panels fade and slide in, the pop-up rises in and fades out, the
// heart pulses when a life comes back; all of it drawn only, and settled within a moment.
#include <gtest/gtest.h>

#include <functional>

#include "GameHarness.h"
#include "game/Motion.h"
#include "game/Verdict.h"
#include "lives/LivesState.h"
#include "quiz/Soru.h"

namespace {

struct PanelCase {
    const char* panel;
    std::function<void(GameHarness&)> open;  // from the start view; the panel shows at the next frame
};

void wrongAnswer(GameHarness& game) {
    ASSERT_TRUE(game.click("Buttons.baslaButton"));
    game.frame(30);
    ASSERT_TRUE(game.click(game.get<Soru>().sahih ? "Buttons.fa" : "Buttons.tr"));
}

TEST(Motion, APanelFadesAndSlidesInOnRealTimeAndSettles) {
    const std::vector<PanelCase> table = {
        {"Buttons.panel", wrongAnswer},
        {"Stats.card", [](GameHarness& g) { ASSERT_TRUE(g.click("statsOpen")); }},
        {"RankScrool.allranks", [](GameHarness& g) { ASSERT_TRUE(g.click("ranksOpen")); }},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.panel);
        GameHarness game({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
        game.load();
        game.frame(2);
        const auto& motion = game.get<Motion>();
        auto& panel = game.object(c.panel);
        EXPECT_FALSE(motion.playing()) << "the start view is still";
        c.open(game);
        // The picture drawn before the next frame does not show it whole for a moment.
        EXPECT_FLOAT_EQ(panel.opacity, 0);
        game.frame();
        ASSERT_TRUE(panel.visible());
        const float restingY = panel.worldY();
        EXPECT_FLOAT_EQ(panel.opacity, 0);
        EXPECT_FLOAT_EQ(panel.offsetY, motion.panelRise);
        EXPECT_TRUE(motion.playing());

        game.frame(6);  // 0.1 s
        EXPECT_GT(panel.opacity, 0.3f);
        EXPECT_LT(panel.opacity, 1);
        EXPECT_GT(panel.offsetY, 0);
        EXPECT_LT(panel.offsetY, motion.panelRise);
        EXPECT_FLOAT_EQ(panel.worldY(), restingY) << "clicks keep the resting place";

        game.frame(9);  // 0.25 s in all
        EXPECT_FLOAT_EQ(panel.opacity, 1);
        EXPECT_FLOAT_EQ(panel.offsetY, 0);
        EXPECT_FALSE(motion.playing());
    }
}

TEST(Motion, ThePopUpFadesOutAndTheHeartPulsesOnlyWhenALifeComesBack) {
    auto store = GameHarness::returningPlayer();
    store->setInt("Health", 4);
    GameHarness game({}, "2026-12-23 15:00:00", std::move(store));
    game.load();
    game.frame(2);
    const auto& motion = game.get<Motion>();
    auto& heart = game.object("LivesNotice.heart");
    auto& pop = game.object("Verdict.pop");
    EXPECT_FLOAT_EQ(heart.pictureScale, 1) << "the lives the game starts with are no news";
    EXPECT_FALSE(motion.playing());

    wrongAnswer(game);
    game.frame(40);  // in as the lit answer's 0.6 s end
    EXPECT_FLOAT_EQ(pop.opacity, 1) << "whole while it rises";
    EXPECT_GT(pop.offsetY, 0);
    game.frame(50);  // 1.5 s
    EXPECT_FLOAT_EQ(pop.opacity, 1) << "whole for its first second";
    EXPECT_FLOAT_EQ(pop.offsetY, 0);
    game.frame(30);  // 2 s of its 2.1
    EXPECT_GT(pop.opacity, 0);
    EXPECT_LT(pop.opacity, 0.6f);
    game.frame(10);
    EXPECT_FALSE(game.widget<platform::Label>("Score.popScoreT").enabled);
    EXPECT_FLOAT_EQ(pop.opacity, 1) << "ready for the next one";
    EXPECT_FLOAT_EQ(heart.pictureScale, 1) << "a spent life does not pulse";
    const int lives = game.get<LivesState>().health;

    game.wait(60);
    game.frame();
    ASSERT_EQ(game.get<LivesState>().health, lives + 1);
    EXPECT_TRUE(motion.playing());
    game.frame(12);  // the middle of its 0.4 s
    EXPECT_GT(heart.pictureScale, 1.2f);
    EXPECT_LE(heart.pictureScale, motion.pulseScale);
    game.frame(15);
    EXPECT_FLOAT_EQ(heart.pictureScale, 1);
    EXPECT_FALSE(motion.playing());

    // A reload starts with the lives it finds: nothing plays.
    game.load();
    game.frame(2);
    EXPECT_FLOAT_EQ(game.object("dateHealth.healthT").pictureScale, 1);
    EXPECT_FALSE(game.get<Motion>().playing());
}

}  // namespace

// A wish for less motion: everything that would fade, slide or pulse is at rest at once.
TEST(Motion, LessMotionCutsEveryFadeSlideAndPulse) {
    GameSettings settings;
    settings.reducedMotion = true;
    auto store = GameHarness::returningPlayer();
    store->setInt("Health", 4);
    GameHarness game(settings, "2026-12-23 15:00:00", std::move(store));
    game.load();
    game.frame(2);
    const auto& motion = game.get<Motion>();
    EXPECT_TRUE(motion.reduced);
    wrongAnswer(game);
    game.frame(40);  // past the lit answer: the result card shows
    auto& card = game.object("Buttons.panel");
    ASSERT_TRUE(card.visible());
    game.frame();
    EXPECT_FLOAT_EQ(card.opacity, 1);
    EXPECT_FLOAT_EQ(card.offsetY, 0);
    EXPECT_FALSE(motion.playing());
    auto& pop = game.object("Verdict.pop");
    EXPECT_FLOAT_EQ(pop.offsetY, 0) << "the pop-up does not rise";
    EXPECT_FLOAT_EQ(pop.opacity, 1);

    ASSERT_TRUE(game.click("statsOpen"));
    game.frame();
    EXPECT_FLOAT_EQ(game.object("Stats.card").opacity, 1) << "the card is whole the frame it shows";
    EXPECT_FALSE(motion.playing());

    game.wait(61);  // a life comes back
    game.frame(2);
    EXPECT_FLOAT_EQ(game.object("dateHealth.healthT").pictureScale, 1);
    EXPECT_FALSE(motion.playing());
}
