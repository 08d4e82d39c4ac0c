// The result view says what the answer did, in the player's language, from what the game knows.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/Verdict.h"
#include "language/Language.h"
#include "quiz/Soru.h"

namespace {

enum class Play { Right, Wrong, TimeOut };

struct Case {
    Play play;
    std::int32_t dil;
    const char* outcome;
    const char* words;  // the start of the card's text
    bool withAnswer;    // the right answer follows the words
    bool popShown;
};

class VerdictTest : public ::testing::TestWithParam<Case> {};

TEST_P(VerdictTest, TheResultCardSaysItInWords) {
    const Case& c = GetParam();
    auto store = GameHarness::returningPlayer();
    store->setInt("dil", c.dil);
    GameHarness game({}, "2026-12-23 15:00:00", std::move(store));
    game.load();
    game.frame(2);
    ASSERT_TRUE(game.click("Buttons.baslaButton"));
    game.frame(30);
    const auto& soru = game.get<Soru>();
    const std::string right = soru.sahih ? soru.sCevap : soru.iCevap;
    const bool second = soru.sahih == (c.play == Play::Right);
    if (c.play == Play::TimeOut) {
        game.frame(26, 1.0);
    } else {
        ASSERT_TRUE(game.click(second ? "Buttons.tr" : "Buttons.fa"));
        game.frame();
    }

    const auto& v = game.get<Verdict>();
    EXPECT_EQ(v.outcome, c.outcome);
    const std::string shown = game.widget<platform::Label>("Verdict.verdictT").text;
    EXPECT_EQ(shown, std::string(c.words) + (c.withAnswer ? right : ""));
    EXPECT_TRUE(game.object("Buttons.panel").visible());
    EXPECT_FALSE(game.object("Verdict.pop").shown) << "the points wait for the light to go";

    // The chosen answer is lit for a moment, in its colour, over its own button; then only the card.
    const bool lit = c.play != Play::TimeOut;
    auto& face = game.object(c.play == Play::Wrong ? "Verdict.flashWrong" : "Verdict.flashRight");
    EXPECT_EQ(face.visible(), lit);
    if (lit) {
        auto& button = game.object(second ? "Buttons.tr" : "Buttons.fa");
        EXPECT_FLOAT_EQ(face.worldY(), button.worldY());
        EXPECT_EQ(v.chosen, second ? 1 : 0);
    }
    game.frame(37);
    // The points come in as the light goes, rising into their place, and stand there.
    EXPECT_EQ(game.object("Verdict.pop").shown, c.popShown);
    if (c.popShown) {
        EXPECT_GT(game.object("Verdict.pop").offsetY, 5);
    }
    game.frame(20);
    EXPECT_FLOAT_EQ(game.object("Verdict.pop").offsetY, 0);
    EXPECT_FALSE(game.object("Verdict.flashRight").visible());
    EXPECT_FALSE(game.object("Verdict.flashWrong").visible());
    EXPECT_EQ(game.widget<platform::Label>("Verdict.verdictT").text, shown) << "the card keeps its words";
}

INSTANTIATE_TEST_SUITE_P(
    Results, VerdictTest,
    ::testing::Values(Case{Play::Right, 0, "right", "\u2713 Do\u011Fru!", false, true},
                      Case{Play::Right, 1, "right", "\u2713 Right!", false, true},
                      Case{Play::Wrong, 0, "wrong", "\u2717 Yanl\u0131\u015F \u2014 do\u011Fru cevap: ", true,
                           true},
                      Case{Play::Wrong, 1, "wrong", "\u2717 Wrong \u2014 the answer was ", true, true},
                      // A time-out names the right answer too.
                      Case{Play::TimeOut, 0, "timeout", "S\u00FCre doldu! Do\u011Fru cevap: ", true, false},
                      Case{Play::TimeOut, 1, "timeout", "Time\u2019s up! The answer was ", true, false}));

TEST(Verdict, FollowsALanguageSwitchOnTheResultView) {
    GameHarness game({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    game.load();
    game.frame(2);
    ASSERT_TRUE(game.click("Buttons.baslaButton"));
    game.frame(10);
    const bool secondRight = game.get<Soru>().sahih;
    ASSERT_TRUE(game.click(secondRight ? "Buttons.tr" : "Buttons.fa"));
    game.frame();
    ASSERT_TRUE(game.click("mainEn"));
    game.frame();
    EXPECT_EQ(game.widget<platform::Label>("Verdict.verdictT").text, "\u2713 Right!");
}

}  // namespace
