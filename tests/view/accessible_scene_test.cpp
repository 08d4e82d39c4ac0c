// The scene as a screen reader meets it: every control a press reaches, named in the player's
// language, and what is said as the game goes (the question with its answers, the result, the
// countdown at ten and five seconds, the lives and the rank when they change, the level panel).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameHarness.h"
#include "quiz/Soru.h"
#include "view/AccessibleScene.h"
#include "view/ScreenAds.h"

namespace {

struct Reader {
    GameHarness game;
    window::AccessibleScene scene;
    std::vector<std::string> heard;
    std::uint64_t count = 0;

    explicit Reader(std::unique_ptr<platform::PreferenceStore> store = GameHarness::returningPlayer())
        : game({}, "2026-12-23 15:00:00", std::move(store)) {
        game.load();
        frames(2);
    }
    // Frames, each read as the page reads the scene after it.
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) {
            game.frame(1, dt);
            std::vector<window::ScreenAd> ads;
            window::screenAdsOf(game.engine->ads(), ads);
            scene.update(*game.engine, window::drawList(game.engine->root()), ads);
            if (scene.announcements() != count) heard.push_back(scene.announcement());
            count = scene.announcements();
        }
    }
    std::string label(const std::string& name) const {
        for (const auto& c : scene.controls())
            if (c.name == name) return c.label;
        return "(absent)";
    }
    std::string all() const {
        std::string out;
        for (const auto& h : heard) out += h + " | ";
        return out;
    }
};

TEST(AccessibleScene, EveryControlOfTheViewIsNamedInThePlayersLanguage) {
    Reader r;
    EXPECT_STREQ(r.scene.lang(), "tr");
    EXPECT_EQ(r.label("Buttons.baslaButton"), "Başla");
    EXPECT_EQ(r.label("mainEn"), "English");
    EXPECT_EQ(r.label("soundToggle"), "Ses açık");
    EXPECT_EQ(r.label("statsOpen"), "İstatistikler");
    EXPECT_EQ(r.label("ranksOpen"), "Rütbeler: Bronz, 0 / 200");
    // Covered by the start card: no control of this view.
    EXPECT_EQ(r.label("Buttons.fa"), "(absent)");
    for (const auto& c : r.scene.controls()) EXPECT_FALSE(c.label.empty()) << c.name;

    ASSERT_TRUE(r.game.click("mainEn"));
    r.frames(2);
    EXPECT_STREQ(r.scene.lang(), "en");
    EXPECT_EQ(r.label("Buttons.baslaButton"), "Start");
    EXPECT_EQ(r.label("soundToggle"), "Sound on");
    EXPECT_EQ(r.all(), "") << "a new language is no news";

    ASSERT_TRUE(r.game.click("soundToggle"));
    r.frames(2);
    EXPECT_EQ(r.label("soundToggle"), "Sound off");
}

TEST(AccessibleScene, TheQuestionTheResultTheCountdownAndTheLivesAreSaid) {
    Reader r;
    ASSERT_TRUE(r.game.click("Buttons.baslaButton"));
    r.frames(2);
    const std::string question = r.game.widget<platform::Label>("Soru.hadisT").text;
    ASSERT_EQ(r.heard.size(), 1u) << r.all();
    EXPECT_EQ(r.heard[0], question + " 1: " + r.game.widget<platform::Label>("Soru.iCevapT").text +
                              ". 2: " + r.game.widget<platform::Label>("Soru.sCevapT").text + ".");
    EXPECT_NE(r.label("Buttons.fa"), "(absent)");

    // The countdown runs out: said at ten and at five seconds, then the result.
    r.frames(27, 1);
    const std::string heard = r.all();
    EXPECT_NE(heard.find("10 saniye kaldı"), std::string::npos) << heard;
    EXPECT_NE(heard.find("5 saniye kaldı"), std::string::npos) << heard;
    EXPECT_NE(heard.find("Süre doldu!"), std::string::npos) << heard;
    EXPECT_LT(heard.find("10 saniye"), heard.find("5 saniye"));

    // A wrong answer: the result and the life it cost.
    r.heard.clear();
    r.frames(60);
    ASSERT_TRUE(r.game.click("Buttons.yeniSoruButton"));
    r.frames(2);
    ASSERT_TRUE(r.game.click(r.game.get<Soru>().sahih ? "Buttons.fa" : "Buttons.tr"));
    r.frames(80);
    const std::string after = r.all();
    EXPECT_NE(after.find("✗ Yanlış"), std::string::npos) << after;
    EXPECT_NE(after.find("Can 4/5"), std::string::npos) << after;
}

TEST(AccessibleScene, ANewRankIsSaidInThePlayersLanguage) {
    auto store = GameHarness::returningPlayer();
    store->setFloat("Achievement", 190.0f);  // ten points short of silver
    Reader r(std::move(store));
    r.heard.clear();
    ASSERT_TRUE(r.game.click("Buttons.baslaButton"));
    r.frames(2);
    ASSERT_TRUE(r.game.click(r.game.get<Soru>().sahih ? "Buttons.tr" : "Buttons.fa"));
    r.frames(80);
    const std::string heard = r.all();
    EXPECT_NE(heard.find("Rütbe: Gümüş"), std::string::npos) << heard;
}

TEST(AccessibleScene, AFullScreenAdLeavesOnlyItsClose) {
    auto store = GameHarness::returningPlayer();
    store->setInt("Health", 0);
    GameHarness game({}, "2026-12-23 15:00:00", std::move(store));
    game.load();
    game.frame(10);
    ASSERT_TRUE(game.click("LivesNotice.video"));
    game.frame(2);
    std::vector<window::ScreenAd> ads;
    window::screenAdsOf(game.engine->ads(), ads);
    window::AccessibleScene scene;
    scene.update(*game.engine, window::drawList(game.engine->root()), ads);
    ASSERT_EQ(scene.controls().size(), 1u);
    EXPECT_EQ(scene.controls()[0].name, window::kAdCloseName);
    EXPECT_EQ(scene.controls()[0].label, "Reklamı kapat");
}

}  // namespace

TEST(AccessibleScene, TheDaysTenIsSaidAsTheGameIs) {
    Reader r;
    EXPECT_EQ(r.label("dailyOpen"), "Günün 10 sorusu");
    ASSERT_TRUE(r.game.click("dailyOpen"));
    r.frames(2);
    EXPECT_EQ(r.label("dailyClose"), "Kapat");
    EXPECT_EQ(r.label("Buttons.baslaButton"), "(absent)") << "under the card";
    ASSERT_EQ(r.heard.size(), 1u) << r.all();
    EXPECT_EQ(r.heard[0], r.game.widget<platform::Label>("Daily.questionT").text +
                              " 1: " + r.game.widget<platform::Label>("Daily.firstT").text +
                              ". 2: " + r.game.widget<platform::Label>("Daily.secondT").text + ".");
    r.frames(27, 1);
    const std::string heard = r.all();
    EXPECT_NE(heard.find("5 saniye kaldı"), std::string::npos) << heard;
    EXPECT_NE(heard.find("◷ Süre doldu!"), std::string::npos) << heard;
}

// The level panel is said as it opens, after the result: the new level, its message, the lives.
TEST(AccessibleScene, TheLevelPanelIsSaidAsItOpens) {
    auto store = GameHarness::returningPlayer();
    store->setFloat("skor", 95.0f);
    Reader r(std::move(store));
    ASSERT_TRUE(r.game.click("Buttons.baslaButton"));
    r.frames(2);
    ASSERT_TRUE(r.game.click(r.game.get<Soru>().sahih ? "Buttons.tr" : "Buttons.fa"));
    r.frames(80);
    EXPECT_EQ(r.all().find("Seviye 2"), std::string::npos) << "the result first";
    r.heard.clear();
    ASSERT_TRUE(r.game.click("Buttons.yeniSoruButton"));
    r.frames(2);
    EXPECT_NE(
        r.all().find(
            "Seviye 2. Tebrikler! Seviye atlad\u0131n. Bir can yuvas\u0131 daha: 5/5\u00A0\u2192\u00A05/6."),
        std::string::npos)
        << r.all();
}
