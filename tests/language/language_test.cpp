#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

#include "DriverRun.h"
#include "GameHarness.h"
#include "language/InterfaceTexts.h"
#include "language/Language.h"
#include "progress/Ranks.h"
#include "quiz/DataEn.h"
#include "quiz/Database.h"
#include "quiz/Round.h"
#include "quiz/Soru.h"

namespace {

std::vector<std::int32_t> fullPool(std::size_t n) {
    std::vector<std::int32_t> pool(n);
    std::iota(pool.begin(), pool.end(), 0);
    return pool;
}

std::vector<std::string> labelTexts(Language& language) {
    std::vector<std::string> out;
    for (auto* l : language.dilDegiskenleri) out.push_back(l->text);
    return out;
}

std::vector<std::string> prefix(const std::vector<std::string>& table, std::size_t n) {
    return {table.begin(), table.begin() + static_cast<std::ptrdiff_t>(n)};
}

TEST(Language, FirstStartIsTurkishAndStoresIt) {
    GameHarness h;
    h.load();
    h.frame();
    auto& language = h.get<Language>();
    EXPECT_EQ(language.dil, 0);
    EXPECT_EQ(labelTexts(language), prefix(texts::turkish(), language.dilDegiskenleri.size()));
    EXPECT_TRUE(h.store().hasKey("dil"));
    EXPECT_EQ(h.store().getInt("dil", -1), 0);
}

TEST(Language, EngReplacesBothPoolsWithTheFullEnglishPool) {
    GameHarness h({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    h.load();
    h.frame();
    ASSERT_EQ(DataEn::sorus.size(), 300u);
    auto& soru = h.get<Soru>();
    h.get<Round>().replacePools(std::vector<std::int32_t>(120, 7), {3, 9, 11, 40});
    h.store().setInt("listF", 4);

    auto& language = h.get<Language>();
    language.eng();
    EXPECT_EQ(language.dil, 1);
    EXPECT_EQ(soru.list, fullPool(300));
    EXPECT_TRUE(soru.listFalse.empty());
    auto& store = h.store();
    EXPECT_EQ(store.getInt("list"), 300);
    for (std::int32_t k = 0; k < 300; ++k) ASSERT_EQ(store.getInt("list" + std::to_string(k), -1), k) << k;
    EXPECT_EQ(store.getInt("listF", -1), 0);

    h.frame();
    EXPECT_EQ(labelTexts(language), prefix(texts::english(), language.dilDegiskenleri.size()));
    EXPECT_EQ(store.getInt("dil"), 1);
    // The rank name copies its label, so it follows one frame later.
    h.frame();
    EXPECT_EQ(h.get<Ranks>().rankText->text, texts::english()[texts::kRankBronze]);
}

TEST(Language, TrkWhileTurkishStartsAFullTurkishPool) {
    GameHarness h({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    h.load();
    h.frame();
    ASSERT_EQ(Database::sorus.size(), 399u);
    auto& soru = h.get<Soru>();
    h.get<Round>().replacePools({5, 6}, {});
    h.get<Language>().trk();
    EXPECT_EQ(h.get<Language>().dil, 0);
    EXPECT_EQ(soru.list, fullPool(399));
    EXPECT_EQ(h.store().getInt("list"), 399);
    EXPECT_EQ(h.store().getInt("list398"), 398);
}

TEST(Language, UnknownStoredLanguageLeavesLabelsUntilAChoice) {
    auto store = GameHarness::returningPlayer();
    store->setInt("dil", 2);
    GameHarness h({}, "2026-12-23 15:00:00", std::move(store));
    h.load();
    auto& language = h.get<Language>();
    language.dilDegiskenleri[texts::kStart]->text = "kept";
    h.frame();
    EXPECT_EQ(language.dil, 2);
    EXPECT_EQ(language.dilDegiskenleri[texts::kStart]->text, "kept");
    EXPECT_EQ(language.dilDegiskenleri[texts::kReset]->text, texts::turkish()[texts::kReset]);  // scene text
    language.eng();
    h.frame();
    EXPECT_EQ(language.dilDegiskenleri[texts::kStart]->text, texts::english()[texts::kStart]);
    EXPECT_EQ(h.store().getInt("dil"), 1);
}

TEST(Language, OverwrittenLabelShowsItsTextAgainNextFrame) {
    GameHarness h({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    h.load();
    h.frame();
    auto& label = *h.get<Language>().dilDegiskenleri[texts::kReset];
    label.text = "x";
    h.frame();
    EXPECT_EQ(label.text, texts::turkish()[texts::kReset]);
}

TEST(Language, MainViewButtonsSwitchAtAnyTime) {
    GameHarness h({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    h.load();
    h.frame();
    ASSERT_TRUE(h.click("mainEn"));
    EXPECT_EQ(h.get<Language>().dil, 1);
    ASSERT_TRUE(h.click("mainTr"));
    EXPECT_EQ(h.get<Language>().dil, 0);
}

TEST(Language, PanelChoiceEndsFirstRunAndClosesOpeningPanels) {
    GameHarness h;  // a first run: the lives part opens the tutorial and language panels
    h.load();
    h.frame();
    auto& lang = h.object("Buttons.lang");
    ASSERT_TRUE(lang.shown);
    ASSERT_TRUE(h.click("langEn"));
    EXPECT_EQ(h.get<Language>().dil, 1);
    EXPECT_EQ(h.store().getInt("yeni1"), 1);
    EXPECT_FALSE(lang.shown);
    EXPECT_FALSE(h.object("Buttons.tutorial").shown);
}

// A switch across a restart and a switch under a question on show, played by the real game.
struct SwitchCase {
    const char* name;
    std::string script;  // after a returning Turkish player's start; ends with the dump
    float skorMoves;     // the least the score moved by, 0 when it must not move
};

const std::string kReturningTurkish = R"(store yeni1 1
store Health 5
store Healthmax 5
store fT "2026-12-23 15:00:00"
store eT "2026-12-23 15:01:00"
store skor 50.0
store min -100.0
store max 200.0
)";

class LanguageSwitch : public ::testing::TestWithParam<SwitchCase> {};

// Either way the game ends on the full English pool with no wrong answers, in memory and stored.
TEST_P(LanguageSwitch, LeavesTheFullEnglishPoolAndNoWrongAnswers) {
    const auto& c = GetParam();
    TempDir dir;
    auto run = runDriver(kReturningTurkish + c.script, dir.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 1u) << run.stderrText;
    const auto& soru = d[0]["components"]["Soru"];
    EXPECT_EQ(soru["list"].get<std::vector<std::int32_t>>(), fullPool(300));
    EXPECT_TRUE(soru["listFalse"].empty()) << soru["listFalse"];
    EXPECT_EQ(d[0]["store"]["list"], 300);
    EXPECT_EQ(d[0]["store"]["listF"], 0);
    const float skor = d[0]["components"]["Score"]["skor"];
    if (c.skorMoves == 0) {
        EXPECT_EQ(skor, 50.0f);
    } else {
        EXPECT_GE(std::abs(skor - 50.0f), c.skorMoves);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Language, LanguageSwitch,
    ::testing::Values(
        // Wrong answers left in the store would come back as English positions after a restart.
        SwitchCase{"SavesTheEmptiedWrongAnswerPool",
                   "store listF 2\nstore listF0 7\nstore listF1 250\nrestart\nframe\nclick mainEn\nframe\n"
                   "restart 5\nframe\ndump\n",
                   0},
        // Turkish position 7 is drawn, then the pools become English: the answer still scores, and
        // neither English position 7 nor the Turkish one is touched.
        SwitchCase{"AnswerToAQuestionDrawnBeforeItScoresAndLeavesThePools",
                   "store list 1\nstore list0 7\nrestart\nframe\nclick Buttons.baslaButton\nframe 60\n"
                   "click mainEn\nclick Buttons.fa\nframe\ndump\n",
                   20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InterfaceTexts, BothTablesCoverEveryLabel) {
    const auto& tr = texts::turkish();
    const auto& en = texts::english();
    ASSERT_EQ(tr.size(), static_cast<std::size_t>(texts::kCount));
    ASSERT_EQ(en.size(), tr.size());
    for (std::size_t k = 0; k < tr.size(); ++k) {
        EXPECT_FALSE(tr[k].empty()) << k;
        EXPECT_FALSE(en[k].empty()) << k;
    }
    EXPECT_EQ(tr[texts::kRankDiamond], "Elmas");
    EXPECT_EQ(tr[texts::kRankSilver], "Gümüş");
    EXPECT_EQ(en[texts::kRankGenius], "Genius");
}

TEST(InterfaceTexts, EachCaptionSitsOnWhatItCaptions) {
    GameHarness h({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    h.load();
    auto& labels = h.get<Language>().dilDegiskenleri;
    ASSERT_EQ(labels.size(), static_cast<std::size_t>(texts::kCount));
    const std::pair<std::size_t, const char*> expected[] = {
        {texts::kStart, "Buttons.baslaButton"},       {texts::kNewQuestion, "Buttons.yeniSoruButton"},
        {texts::kLives, "dateHealth.healthT"},        {texts::kTutorial, "Buttons.tutorial"},
        {texts::kChooseLanguage, "Buttons.lang"},     {texts::kReset, "reset"},
        {texts::kRankDiamond, "RankScrool.image[5]"}, {texts::kRankGenius, "RankScrool.image[6]"},
        {texts::kRanksTitle, "RankScrool.allranks"},  {texts::kRanksOpen, "ranksOpen"},
    };
    for (auto [k, host] : expected) {
        auto* o = h.engine->find("Language.dilDegiskenleri[" + std::to_string(k) + "]");
        ASSERT_NE(o, nullptr) << k;
        EXPECT_EQ(o->parent()->name, host) << k;
    }
}

}  // namespace
