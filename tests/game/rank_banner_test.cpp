// A rank change is a moment: a banner with the new badge and its name, in the player's language,
// with a sound of its own; a drop told gently; nothing at the first frame. It has a place of its
// own in either layout, waits under a panel that covers the game and ends with the next question.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "game/Look.h"
#include "game/RankBanner.h"
#include "game/ScreenLayout.h"
#include "progress/Score.h"
#include "quiz/Soru.h"
#include "view/Input.h"

namespace {

bool within(const platform::GameObject* o, const platform::GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

bool overlap(const window::Box& a, const window::Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A returning player just short of silver, with a life spent so the refill offer is on screen.
std::unique_ptr<platform::PreferenceStore> shortOfSilver(float skor = 0) {
    auto store = GameHarness::returningPlayer();
    store->setFloat("Achievement", 190);
    store->setFloat("skor", skor);
    store->setInt("Health", 4);
    return store;
}

// Started and laid out for the screen's shape.
void laidOut(GameHarness& game, bool wide) {
    game.load();
    game.frame(2);
    useLayout(*game.engine, wide);
}

void answerRight(GameHarness& game) {
    ASSERT_TRUE(game.click("Buttons.baslaButton"));
    game.frame(30);
    ASSERT_TRUE(game.click(game.get<Soru>().sahih ? "Buttons.tr" : "Buttons.fa"));
}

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
    game.frame(200);

    game.get<Score>().basari = 210;  // silver, in English
    game.frame();
    EXPECT_EQ(game.widget<platform::Label>("RankBanner.textT").text, "You are Silver now!");
}

// Read back from the placed boxes: over the result of the answer that made silver, in either
// layout, the banner lies on nothing else that is drawn (the level bar's labels, the question, the
// scores, the refill offer, the rank tile, the result card).
TEST(RankBanner, ItsPlaceCoversNothingDrawnInEitherLayout) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "tall");
        GameHarness game({}, "2026-12-23 15:00:00", shortOfSilver());
        laidOut(game, wide);
        answerRight(game);
        if (testing::Test::HasFatalFailure()) return;
        game.frame(40);  // the lit answer gone, the card faded in
        auto& banner = game.object("RankBanner.banner");
        ASSERT_TRUE(banner.visible());
        ASSERT_TRUE(game.object("RewardedVideo.upButton").visible());
        const auto box = window::boxOf(banner);
        const auto items = window::drawList(game.engine->root());
        int others = 0;
        for (const auto& item : items) {
            if (within(item.object, banner) || !item.drawn) continue;
            const auto b = window::boxOf(*item.object);
            if (b.w >= game.object("Canvas").rect.width) continue;  // the backdrop
            ++others;
            EXPECT_FALSE(overlap(box, b)) << "the banner covers " << item.object->name;
        }
        EXPECT_GT(others, 20);
        const auto& canvas = game.object("Canvas").rect;
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.w <= canvas.width &&
                    box.y + box.h <= canvas.height);
    }
}

// The level panel closes onto the start view, where the banner shows out its seconds: there it
// may lie on the start card's face, but on no words, picture (the card's logo too) or control.
TEST(RankBanner, OnTheStartViewItCoversNoWordsPictureOrControl) {
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "tall");
        GameHarness game({}, "2026-12-23 15:00:00", shortOfSilver());
        laidOut(game, wide);
        game.get<Score>().basari = 210;
        game.frame(40);
        auto& banner = game.object("RankBanner.banner");
        ASSERT_TRUE(banner.visible());
        ASSERT_TRUE(game.object("Buttons.ilkPanel").visible());
        const auto box = window::boxOf(banner);
        for (const auto& item : window::drawList(game.engine->root())) {
            const auto* o = item.object;
            const auto* label = o->widgetAs<platform::Label>();
            const bool matters = (label && !label->text.empty()) || o->widgetAs<platform::Button>() ||
                                 o->widgetAs<platform::Image>() || o->widgetAs<platform::Slider>();
            if (within(o, banner) || !item.drawn) continue;
            if (matters) {
                EXPECT_FALSE(overlap(box, window::boxOf(*o))) << "the banner covers " << o->name;
            }
            // A picture its look draws on a card (the start card's logo).
            if (const look::Look* l = look::lookFor(*o); l && l->icon) {
                const auto b = window::boxOf(*o);
                const window::Box icon{b.centreX() + l->iconX - l->iconSize / 2,
                                       b.centreY() + l->iconY - l->iconSize / 2, l->iconSize, l->iconSize};
                EXPECT_FALSE(overlap(box, icon)) << "the banner covers " << o->name << "'s " << l->icon;
            }
        }
    }
}

TEST(RankBanner, WaitsUnderAPanelThatCoversTheGameAndEndsWithTheNextQuestion) {
    GameHarness game({}, "2026-12-23 15:00:00", shortOfSilver());
    game.load();
    game.frame(2);
    answerRight(game);
    if (testing::Test::HasFatalFailure()) return;
    game.frame(30);
    auto& banner = game.object("RankBanner.banner");
    ASSERT_TRUE(banner.visible());
    const float left = game.get<RankBanner>().left();
    ASSERT_TRUE(game.click("ranksOpen"));
    game.frame(400);
    EXPECT_FALSE(banner.visible()) << "not over the ranks screen";
    EXPECT_FLOAT_EQ(game.get<RankBanner>().left(), left) << "its seconds wait";
    ASSERT_TRUE(game.click("ranksClose"));
    game.frame();
    EXPECT_TRUE(banner.visible()) << "back when the screen closes";

    ASSERT_TRUE(game.click("Buttons.yeniSoruButton"));
    game.frame(2);
    EXPECT_TRUE(game.object("Buttons.timer").visible());
    EXPECT_FALSE(banner.visible()) << "the next question ends it: the countdown is in its place";
}

}  // namespace
