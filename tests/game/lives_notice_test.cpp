// Out of lives, the view says why play stopped, where the start or next button is.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/LivesNotice.h"
#include "quiz/Soru.h"

namespace {

std::unique_ptr<platform::PreferenceStore> lives(int health, int dil) {
    auto store = GameHarness::returningPlayer();
    store->setInt("Health", health);
    store->setInt("dil", dil);
    return store;
}

TEST(LivesNotice, StandsOverTheStartButtonWithTheCountdownUntilALifeComesBack) {
    for (int dil : {0, 1}) {
        GameHarness game({}, "2026-12-23 15:00:00", lives(0, dil));
        game.load();
        game.frame(30);
        auto& notice = game.object("LivesNotice.panel");
        ASSERT_TRUE(notice.visible());
        EXPECT_FLOAT_EQ(notice.worldY(), game.object("Buttons.baslaButton").worldY());
        const std::string countdown = game.widget<platform::Label>("dateHealth.timerT").text;
        EXPECT_EQ(game.get<LivesNotice>().text, (dil == 1 ? "No lives left \u2014 next life in "
                                                          : "Can\u0131n kalmad\u0131 \u2014 yeni can ") +
                                                    countdown);
        EXPECT_EQ(game.widget<platform::Label>("LivesNotice.textT").text, game.get<LivesNotice>().text);
        EXPECT_EQ(game.widget<platform::Button>("LivesNotice.video").interactable,
                  game.widget<platform::Button>("RewardedVideo.upButton").interactable);

        game.frame(60, 1.0);
        EXPECT_FALSE(notice.visible()) << "a life came back";
        EXPECT_EQ(game.get<LivesNotice>().text, "");
    }
}

TEST(LivesNotice, TheLastLiveSpentShowsItOverTheNextButton) {
    GameHarness game({}, "2026-12-23 15:00:00", lives(1, 1));
    game.load();
    game.frame(2);
    ASSERT_TRUE(game.click("Buttons.baslaButton"));
    game.frame(10);
    ASSERT_TRUE(game.click(game.get<Soru>().sahih ? "Buttons.fa" : "Buttons.tr"));
    game.frame(3);
    auto& notice = game.object("LivesNotice.panel");
    ASSERT_TRUE(notice.visible());
    EXPECT_FLOAT_EQ(notice.worldY(), game.object("Buttons.yeniSoruButton").worldY());
}

TEST(LivesNotice, TheRefillOffersSayWhatTheyDo) {
    GameHarness game({}, "2026-12-23 15:00:00", lives(5, 1));
    game.load();
    game.frame(2);
    EXPECT_EQ(game.widget<platform::Label>("RewardedVideo.upButton.label").text,
              "Watch a video for full lives");
    EXPECT_EQ(game.widget<platform::Label>("Buttons.rewardButton.caption").text,
              "\u25B6 Watch a video for full lives");
    EXPECT_EQ(game.widget<platform::Label>("mainEn.label").text, "\u2713 EN");
    EXPECT_EQ(game.widget<platform::Label>("mainTr.label").text, "TR");
    ASSERT_TRUE(game.click("mainTr"));
    game.frame();
    EXPECT_EQ(game.widget<platform::Label>("RewardedVideo.upButton.label").text,
              "Video izle, canlar\u0131n\u0131 doldur");
    EXPECT_EQ(game.widget<platform::Label>("mainTr.label").text, "\u2713 TR");
    EXPECT_EQ(game.widget<platform::Label>("mainEn.label").text, "EN");
}

// A video is offered only where it gives something, and the heart reads empty at no lives.
TEST(LivesNotice, TheVideoIsOfferedOnlyBelowFullLivesAndTheHeartEmptiesAtNone) {
    struct Row {
        int health;
        bool offered;
        const char* heart;
    };
    for (const Row& row : {Row{5, false, "heart"}, Row{4, true, "heart"}, Row{0, true, "heart-empty"}}) {
        GameHarness game({}, "2026-12-23 15:00:00", lives(row.health, 1));
        game.load();
        game.frame(2);
        EXPECT_EQ(game.object("RewardedVideo.upButton").visible(), row.offered) << row.health;
        EXPECT_EQ(game.object("Buttons.rewardButton").shown, row.offered) << row.health;
        EXPECT_EQ(game.widget<platform::Image>("LivesNotice.heart").sprite, row.heart) << row.health;
    }
}

}  // namespace
