// Out of lives, the view says why play stopped, where the start or next button is.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "game/LivesNotice.h"
#include "game/ScreenLayout.h"
#include "game/Verdict.h"
#include "quiz/Soru.h"

namespace {

std::unique_ptr<platform::PreferenceStore> lives(int health, int dil) {
    auto store = GameHarness::returningPlayer();
    store->setInt("Health", health);
    store->setInt("dil", dil);
    return store;
}

TEST(LivesNotice, StandsOnTheStartCardWithTheCountdownUntilALifeComesBack) {
    for (int dil : {0, 1}) {
        GameHarness game({}, "2026-12-23 15:00:00", lives(0, dil));
        game.load();
        game.frame(30);
        auto& notice = game.object("LivesNotice.panel");
        ASSERT_TRUE(notice.visible());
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

struct Box {
    float left, top, right, bottom;
};

Box box(const platform::GameObject& o) {
    const float x = o.worldX(), y = o.worldY(), w = o.rect.width / 2, h = o.rect.height / 2;
    return {x - w, y - h, x + w, y + h};
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const Box& in, const Box& out) {
    return in.left >= out.left && in.right <= out.right && in.top >= out.top && in.bottom <= out.bottom;
}

// Out of lives, frame by frame in either layout and after the screen turns: the notice covers
// nothing the player needs (the verdict, the points, the day's ten, the controls row), lies whole
// on the card of the button it stands for and over that whole button; the verdict takes the
// points' row only once they have gone.
TEST(LivesNotice, CoversNothingElseOnItsCardOrBelowIt) {
    struct Row {
        const char* name;
        bool wide;
        bool start;  // the start card; else the last life spent on a wrong answer
        int dil;
    };
    const Row table[] = {
        {"tall, the start card", false, true, 0},
        {"wide, the start card", true, true, 1},
        {"tall, a wrong answer", false, false, 1},
        {"wide, a wrong answer", true, false, 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.name);
        GameHarness game({}, "2026-12-23 15:00:00", lives(row.start ? 0 : 1, row.dil));
        game.load();
        game.frame(2);
        if (row.wide) useLayout(*game.engine, true);
        game.frame();
        const char* target = row.start ? "Buttons.baslaButton" : "Buttons.yeniSoruButton";
        const char* card = row.start ? "Buttons.ilkPanel" : "Buttons.panel";
        if (!row.start) {
            ASSERT_TRUE(game.click("Buttons.baslaButton"));
            game.frame(30);
            ASSERT_TRUE(game.click(game.get<Soru>().sahih ? "Buttons.fa" : "Buttons.tr"));
        }
        auto& notice = game.object("LivesNotice.panel");
        int shownFrames = 0;
        // What the notice (or the raised verdict) covers in this frame; empty: nothing.
        auto covered = [&] {
            std::string out;
            const auto& points = game.object("Score.popScoreT");
            const bool pointsUp = points.visible() && points.widgetAs<platform::Label>()->enabled;
            if (game.get<Verdict>().raised && pointsUp) out += " the points under the verdict;";
            if (!notice.visible()) return out;
            ++shownFrames;
            const Box n = box(notice);
            if (!inside(n, box(game.object(card)))) out += " off its card;";
            if (!inside(box(game.object(target)), n)) out += " the button shows under it;";
            for (const char* part : {"LivesNotice.textT", "LivesNotice.video"}) {
                if (!inside(box(game.object(part)), n)) out += std::string(" ") + part + " outside it;";
            }
            for (const char* other :
                 {"Verdict.verdictT", "dailyOpen", "mainTr", "mainEn", "soundToggle", "statsOpen", "reset"}) {
                const auto& o = game.object(other);
                if (o.visible() && overlap(n, box(o))) out += std::string(" over ") + other + ";";
            }
            if (pointsUp && overlap(n, box(points))) out += " over the points;";
            return out;
        };
        for (int frame = 1; frame <= 200; ++frame) {
            game.frame();
            const std::string what = covered();
            if (!what.empty()) {
                ADD_FAILURE() << "frame " << frame << ":" << what;
                break;
            }
        }
        EXPECT_GT(shownFrames, 0) << "the notice came";
        for (bool wide : {!row.wide, row.wide}) {
            useLayout(*game.engine, wide);
            game.frame();
            EXPECT_TRUE(notice.visible()) << "turned";
            EXPECT_EQ(covered(), "") << "turned";
        }
    }
}

// The notice waits for the points to go, then the verdict takes their row; a life back puts the
// verdict back where the layout in use has it.
TEST(LivesNotice, OnTheResultCardItComesOnceThePointsHaveGone) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "tall");
        GameHarness game({}, "2026-12-23 15:00:00", lives(1, 1));
        game.load();
        game.frame(2);
        useLayout(*game.engine, wide);
        ASSERT_TRUE(game.click("Buttons.baslaButton"));
        game.frame(10);
        auto& verdict = game.object("Verdict.verdictT");
        const float home = verdict.worldY();
        ASSERT_TRUE(game.click(game.get<Soru>().sahih ? "Buttons.fa" : "Buttons.tr"));
        game.frame(3);
        auto& notice = game.object("LivesNotice.panel");
        EXPECT_FALSE(notice.visible()) << "the answer lit, the points to come";
        EXPECT_FALSE(game.get<Verdict>().raised);
        game.frame(150);
        ASSERT_TRUE(notice.visible());
        EXPECT_TRUE(game.get<Verdict>().raised);
        EXPECT_FLOAT_EQ(verdict.worldY(), game.object("Score.popScoreT").worldY());
        game.frame(60, 1.0);
        EXPECT_FALSE(notice.visible()) << "a life came back";
        EXPECT_FLOAT_EQ(verdict.worldY(), home);
    }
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
