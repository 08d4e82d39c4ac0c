// The question picker, the answer hub and the countdown, on the whole scene in-process.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "language/Language.h"
#include "progress/Score.h"
#include "quiz/BankData.h"
#include "quiz/Buttons.h"
#include "quiz/DataEn.h"
#include "quiz/Database.h"
#include "quiz/Round.h"
#include "quiz/Soru.h"
#include "quiz/Timer.h"

namespace {

using Pool = std::vector<std::int32_t>;

void storePool(platform::PreferenceStore& s, const std::string& key, const Pool& pool) {
    s.setInt(key, static_cast<std::int32_t>(pool.size()));
    for (std::size_t k = 0; k < pool.size(); ++k) s.setInt(key + std::to_string(k), pool[k]);
}

Pool storedPool(const platform::PreferenceStore& s, const std::string& key) {
    Pool out;
    for (std::int32_t k = 0; k < s.getInt(key); ++k) out.push_back(s.getInt(key + std::to_string(k)));
    return out;
}

Pool ascending(std::int32_t n) {
    Pool p;
    for (std::int32_t k = 0; k < n; ++k) p.push_back(k);
    return p;
}

// The compiled-in table, so the size is known before any scene has loaded the bank.
std::int32_t turkishSize() {
    return static_cast<std::int32_t>(bankdata::turkish().size());
}

// A returning player with full lives; `seed` adds keys before the scene starts, `beforeStart`
// runs between the creation steps and the first frame (to set the language, say).
struct Game {
    GameHarness h;
    explicit Game(const std::function<void(platform::PreferenceStore&)>& seed = {},
                  const std::function<void(GameHarness&)>& beforeStart = {})
        : h(GameSettings{}, "2026-12-23 15:00:00", [&] {
              auto s = GameHarness::returningPlayer();
              if (seed) seed(*s);
              return s;
          }()) {
        h.load();
        if (beforeStart) beforeStart(h);
        h.frame();
    }
    Soru& soru() { return h.get<Soru>(); }
    Round& round() { return h.get<Round>(); }
    Buttons& buttons() { return h.get<Buttons>(); }
    Timer& timer() { return h.get<Timer>(); }
    Score& score() { return h.get<Score>(); }
    platform::PreferenceStore& store() { return h.store(); }
    bool shown(const std::string& name) { return h.object(name).shown; }
};

// ---------------------------------------------------------------- restoring the pools

TEST(SoruRestore, EmptyStoreBuildsTheWholeTurkishBankAndDrawsNothing) {
    Game g;
    EXPECT_EQ(g.soru().list, ascending(turkishSize()));
    EXPECT_EQ(storedPool(g.store(), "list"), ascending(turkishSize()));
    EXPECT_TRUE(g.soru().listFalse.empty());
    EXPECT_EQ(g.h.widget<platform::Label>("Soru.hadisT").text, "");
    EXPECT_FALSE(g.shown("Buttons.timer"));
}

TEST(SoruRestore, StoredPoolsComeBackExactlyAndAreSavedBack) {
    Game g([](auto& s) {
        storePool(s, "list", {7, 3, 9});
        storePool(s, "listF", {4});
        s.setInt("list5", 77);  // beyond the count: ignored
    });
    EXPECT_EQ(g.soru().list, (Pool{7, 3, 9}));
    EXPECT_EQ(g.soru().listFalse, (Pool{4}));
    EXPECT_EQ(storedPool(g.store(), "list"), (Pool{7, 3, 9}));
    EXPECT_EQ(storedPool(g.store(), "listF"), (Pool{4}));
}

// Entries that name no record of the current bank (a pool saved in the other language, a damaged
// store) leave the pool, and the store is corrected at once.
struct OutsideBankCase {
    const char* name;
    std::int32_t dil;
    std::function<Pool()> list, listF;
    std::function<Pool()> wantList, wantListF;
};

class SoruRestoreOutsideBank : public ::testing::TestWithParam<OutsideBankCase> {};

TEST_P(SoruRestoreOutsideBank, DropsThemAndSavesThePoolWithout) {
    const auto& c = GetParam();
    Game g(
        [&](auto& s) {
            s.setInt("dil", c.dil);
            storePool(s, "list", c.list());
            storePool(s, "listF", c.listF());
        },
        [&](GameHarness& h) { h.get<Language>().dil = c.dil; });
    EXPECT_EQ(g.soru().list, c.wantList());
    EXPECT_EQ(g.soru().listFalse, c.wantListF());
    EXPECT_EQ(storedPool(g.store(), "list"), c.wantList());
    EXPECT_EQ(storedPool(g.store(), "listF"), c.wantListF());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoruRestoreOutsideBank,
    ::testing::Values(OutsideBankCase{"turkish_pool_with_strays", 0,
                                      [] {
                                          return Pool{7, turkishSize(), -1, 3};
                                      },
                                      [] {
                                          return Pool{5, turkishSize() + 40, 2};
                                      },
                                      [] {
                                          return Pool{7, 3};
                                      },
                                      [] {
                                          return Pool{5, 2};
                                      }},
                      OutsideBankCase{
                          "turkish_positions_after_switch_to_english", 1,
                          [] {
                              return Pool{static_cast<std::int32_t>(bankdata::english().size()), 12};
                          },
                          [] { return Pool{}; }, [] { return Pool{12}; }, [] { return Pool{}; }},
                      // Nothing valid is left: a fresh pass of the current bank begins.
                      OutsideBankCase{"nothing_valid_left", 0,
                                      [] {
                                          return Pool{-5, turkishSize() + 1};
                                      },
                                      [] { return Pool{}; }, [] { return ascending(turkishSize()); },
                                      [] { return Pool{}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- drawing

TEST(SoruDraw, NeverTheLastEntryWhileTwoOrMoreRemain) {
    struct Case {
        Pool pool;
        std::int32_t want;
    };
    for (const auto& c : {Case{{4, 8}, 4}, Case{{6}, 6}}) {
        Game g;
        for (int k = 0; k < 30; ++k) {
            g.round().replacePools(c.pool, {});
            g.soru().yeniSoru();
            ASSERT_EQ(g.soru().i, c.want);
            ASSERT_EQ(g.soru().index, 0);
        }
        EXPECT_EQ(g.soru().list, c.pool) << "a draw leaves the entry in the pool";
    }
}

TEST(SoruDraw, ShowsTheRecordAndSwitchesToTheQuestionView) {
    Game g;
    g.h.object("Buttons.panel").shown = true;
    g.round().replacePools({5, 1}, {});
    g.soru().yeniSoru();
    const auto& rec = Database::sorus[5];
    EXPECT_EQ(g.soru().sahih, rec.sahih);
    EXPECT_EQ(g.h.widget<platform::Label>("Soru.hadisT").text, rec.hadis);
    EXPECT_EQ(g.h.widget<platform::Label>("Soru.iCevapT").text, rec.iCevap);
    EXPECT_EQ(g.h.widget<platform::Label>("Soru.sCevapT").text, rec.sCevap);
    EXPECT_FALSE(g.shown("Buttons.panel"));
    EXPECT_FALSE(g.shown("Buttons.ilkPanel"));
    EXPECT_TRUE(g.shown("Buttons.timer"));
    if (auto* pop = g.score().popScoreT) {
        EXPECT_FALSE(pop->enabled);
    }
}

TEST(SoruDraw, EmptyPoolAsksTheWrongAnswersAgain) {
    Game g([](auto& s) {
        storePool(s, "list", {});
        storePool(s, "listF", {5, 2});
    });
    ASSERT_TRUE(g.soru().list.empty());
    g.soru().yeniSoru();
    EXPECT_EQ(g.soru().list, (Pool{5, 2}));
    EXPECT_EQ(storedPool(g.store(), "list"), (Pool{5, 2}));
    EXPECT_TRUE(g.soru().listFalse.empty());
    EXPECT_EQ(g.store().getInt("listF", -1), 0);
    EXPECT_FALSE(g.soru().girdi);
    EXPECT_EQ(g.soru().i, 5);
    EXPECT_EQ(g.h.widget<platform::Label>("Soru.hadisT").text, Database::sorus[5].hadis);
}

TEST(SoruDraw, BothPoolsEmptyStartsANewPassWithAFreshCountdown) {
    Game g;
    g.round().replacePools({}, {});
    g.store().setInt("listF", 3);
    g.timer().currentTime = 4.5f;
    g.soru().yeniSoru();
    EXPECT_EQ(g.timer().currentTime, 25.0f);
    EXPECT_EQ(g.store().getInt("listF", -1), 0);
    EXPECT_EQ(g.soru().list, ascending(turkishSize()));
    EXPECT_EQ(storedPool(g.store(), "list"), ascending(turkishSize()));
    EXPECT_EQ(g.h.widget<platform::Label>("Soru.hadisT").text, Database::sorus[g.soru().i].hadis);
    EXPECT_TRUE(g.shown("Buttons.timer"));
}

TEST(SoruDraw, TekrarWhileEntriesRemainAppendsTheWholeBankAgain) {
    Game g;
    g.round().replacePools({2, 6}, {});
    g.soru().tekrar();
    Pool want{2, 6};
    for (auto p : ascending(turkishSize())) want.push_back(p);
    EXPECT_EQ(g.soru().list, want);
    EXPECT_EQ(storedPool(g.store(), "list"), want);
}

TEST(SoruDraw, AStrayPositionInThePoolIsDroppedInsteadOfRead) {
    Game g;
    g.round().replacePools({turkishSize() + 3, 4}, {});
    g.soru().yeniSoru();
    EXPECT_EQ(g.soru().list, (Pool{4}));
    EXPECT_EQ(storedPool(g.store(), "list"), (Pool{4}));
    EXPECT_EQ(g.soru().i, 4);
    EXPECT_EQ(g.h.widget<platform::Label>("Soru.hadisT").text, Database::sorus[4].hadis);
}

TEST(Banks, ASecondCreationOfTheHoldersAppendsNothing) {
    Game g;
    const auto tr = Database::sorus.size();
    const auto en = DataEn::sorus.size();
    ASSERT_GT(tr, 0u);
    ASSERT_GT(en, 0u);
    g.h.load();  // the scene again, in the same process
    g.h.frame();
    EXPECT_EQ(Database::sorus.size(), tr);
    EXPECT_EQ(DataEn::sorus.size(), en);
    EXPECT_EQ(g.soru().list, ascending(static_cast<std::int32_t>(tr)));
}

// ---------------------------------------------------------------- answers

struct AnswerCase {
    const char* name;
    bool right;
    float skor, basari, secondsLeft;
    std::int32_t index;
    Pool list, listFalse;
    bool switchBank;  // the language switch replaces the pools while the question is on show
    float wantSkor, wantBasari, wantPop;
    Pool wantList, wantListFalse;  // with switchBank: the whole bank and no wrong answers
};

class RoundAnswer : public ::testing::TestWithParam<AnswerCase> {};

// The round's frame step runs alone here, so the score component's own frame step does not blur
// the numbers the answer wrote.
TEST_P(RoundAnswer, MovesScoreAndAchievementByTheSecondsLeft) {
    const auto& c = GetParam();
    Game g;
    auto& round = g.round();
    storePool(g.store(), "list", c.list);
    storePool(g.store(), "listF", c.listFalse);
    round.replacePools(c.list, c.listFalse);
    round.drawAt(c.index);
    ASSERT_TRUE(g.shown("Buttons.timer"));
    const std::int32_t drawn = c.list[static_cast<std::size_t>(c.index)];
    if (c.switchBank) round.switchBank(0);
    g.store().setFloat("skor", c.skor);
    g.score().basari = c.basari;
    g.score().popTimer = 0.25f;  // left by a pop-up the next question cut short
    g.score().popStart = 1;
    g.timer().currentTime = c.secondsLeft;

    g.buttons().clicked();
    ASSERT_TRUE(g.h.click(g.soru().sahih == c.right ? "Buttons.tr" : "Buttons.fa"));
    round.onFrame();

    const Pool wantList = c.switchBank ? ascending(turkishSize()) : c.wantList;
    const Pool wantListFalse = c.switchBank ? Pool{} : c.wantListFalse;
    EXPECT_FLOAT_EQ(g.score().skor, c.wantSkor);
    EXPECT_FLOAT_EQ(g.store().getFloat("skor"), c.wantSkor);
    EXPECT_FLOAT_EQ(g.score().basari, c.wantBasari);
    EXPECT_FLOAT_EQ(g.store().getFloat("Achievement"), c.wantBasari);
    EXPECT_FLOAT_EQ(g.score().popScore, c.wantPop);
    EXPECT_FLOAT_EQ(g.score().popTimer, 1.0f) << "the pop-up's whole time, cut short before or not";
    EXPECT_EQ(g.timer().currentTime, 25.0f);
    EXPECT_EQ(round.pool(), wantList);
    EXPECT_EQ(g.soru().list, wantList) << "Soru shows the round's pools";
    EXPECT_EQ(storedPool(g.store(), "list"), wantList);
    EXPECT_EQ(round.wrongPool(), wantListFalse);
    EXPECT_EQ(g.soru().listFalse, wantListFalse);
    EXPECT_EQ(storedPool(g.store(), "listF"), wantListFalse);
    EXPECT_EQ(g.soru().i, drawn);
    EXPECT_TRUE(g.shown("Buttons.panel"));
    EXPECT_FALSE(g.shown("Buttons.timer"));
    if (auto* pop = g.score().popScoreT) {
        EXPECT_TRUE(pop->enabled);
    }

    // Scored once: the next frame step leaves everything as it is.
    round.onFrame();
    EXPECT_FLOAT_EQ(g.store().getFloat("Achievement"), c.wantBasari);
    EXPECT_EQ(round.wrongPool(), wantListFalse);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundAnswer,
    ::testing::Values(
        AnswerCase{
            "right", true, 40, 120, 17.5f, 1, {3, 8, 11}, {}, false, 57.5f, 137.5f, 17.5f, {3, 11}, {}},
        AnswerCase{"wrong",
                   false,
                   10,
                   120,
                   17.5f,
                   1,
                   {3, 8, 11},
                   {2},
                   false,
                   -7.5f,
                   102.5f,
                   -17.5f,
                   {3, 11},
                   {2, 8}},
        AnswerCase{
            "right_on_the_last_entry", true, 40, 120, 17.5f, 0, {8}, {}, false, 57.5f, 137.5f, 17.5f, {}, {}},
        // The pools were replaced while the question was on show: it is scored, and they stay whole.
        AnswerCase{"wrong_after_a_bank_switch",
                   false,
                   10,
                   120,
                   17.5f,
                   1,
                   {1, 2},
                   {},
                   true,
                   -7.5f,
                   102.5f,
                   -17.5f,
                   {},
                   {}},
        AnswerCase{"right_after_a_bank_switch",
                   true,
                   40,
                   120,
                   17.5f,
                   1,
                   {1, 2},
                   {},
                   true,
                   57.5f,
                   137.5f,
                   17.5f,
                   {},
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the round tells at its end, for each way a question can end.
TEST(RoundAnswer, TellsItsEndOnceWithTheOutcomeAndTheChosenAnswer) {
    struct Case {
        const char* button;  // nullptr: the countdown runs out
        bool secondIsRight;
    };
    for (const auto& c : {Case{"Buttons.tr", true}, Case{"Buttons.fa", true}, Case{"Buttons.fa", false},
                          Case{"Buttons.tr", false}, Case{nullptr, true}}) {
        Game g;
        std::vector<events::RoundEnded> heard;
        g.h.engine->signal<events::RoundEnded>().subscribe(g.soru(),
                                                           [&](const auto& e) { heard.push_back(e); });
        // The first record whose right answer is the one this case wants.
        std::int32_t p = 0;
        while (Database::sorus[static_cast<std::size_t>(p)].sahih != c.secondIsRight) ++p;
        g.round().replacePools({p}, {});
        g.round().drawAt(0);
        g.buttons().clicked();
        g.h.frame(10, 0.1);
        if (c.button) {
            ASSERT_TRUE(g.h.click(c.button));
        } else {
            g.h.wait(30);
        }
        g.h.frame(3, 0.1);
        ASSERT_EQ(heard.size(), 1u) << (c.button ? c.button : "time-out");
        const auto& e = heard[0];
        EXPECT_EQ(e.position, p);
        EXPECT_EQ(e.bank, 0);
        if (!c.button) {
            EXPECT_EQ(e.outcome, events::Outcome::timeUp);
            EXPECT_EQ(e.chosen, events::Answer::none);
            EXPECT_EQ(e.secondsLeft, 0.0f);
            continue;
        }
        const bool second = std::string(c.button) == "Buttons.tr";
        EXPECT_EQ(e.chosen, second ? events::Answer::second : events::Answer::first);
        EXPECT_EQ(e.outcome, second == c.secondIsRight ? events::Outcome::right : events::Outcome::wrong);
        EXPECT_NEAR(e.secondsLeft, 24.0f, 1e-3);
    }
}

TEST(RoundAnswer, TwoClicksInOneFrameScoreOnceWithTheLaterChoice) {
    Game g;
    g.round().replacePools({3, 8}, {});
    g.round().drawAt(0);
    const bool secondIsRight = g.soru().sahih;
    g.score().basari = 100;
    g.timer().currentTime = 10;
    g.buttons().clicked();
    ASSERT_TRUE(g.h.click(secondIsRight ? "Buttons.tr" : "Buttons.fa"));
    ASSERT_TRUE(g.h.click(secondIsRight ? "Buttons.fa" : "Buttons.tr"));
    EXPECT_FLOAT_EQ(g.store().getFloat("Achievement"), 0.0f) << "a click only flags the answer";
    g.h.frame(1, 0);
    EXPECT_FLOAT_EQ(g.store().getFloat("Achievement"), 90.0f);
    EXPECT_EQ(g.round().wrongPool(), (Pool{3}));
    EXPECT_EQ(g.round().pool(), (Pool{8}));
}

// The answer buttons sit on the main view; a choice made while no countdown runs scores nothing.
TEST(RoundAnswer, AChoiceWithNoQuestionCountingIsNotScored) {
    Game g;
    g.buttons().clicked();
    ASSERT_TRUE(g.h.click("Buttons.tr"));
    g.h.frame();
    EXPECT_FLOAT_EQ(g.store().getFloat("Achievement"), 0.0f);
    EXPECT_FALSE(g.shown("Buttons.panel"));
    EXPECT_EQ(g.round().pool(), ascending(turkishSize()));
}

TEST(ButtonsListeners, ClickedAttachesTheListenersOnce) {
    Game g;
    auto& tr = g.h.widget<platform::Button>("Buttons.tr");
    auto& fa = g.h.widget<platform::Button>("Buttons.fa");
    EXPECT_EQ(tr.listenerCount(), 0u);
    for (int k = 0; k < 3; ++k) g.buttons().clicked();
    ASSERT_TRUE(g.h.click("Buttons.baslaButton"));  // calls clicked once more
    EXPECT_EQ(tr.listenerCount(), 1u);
    EXPECT_EQ(fa.listenerCount(), 1u);
}

TEST(ButtonsViews, SetUpShowsTheOpeningView) {
    Game g({}, [](GameHarness& h) {
        for (auto* n : {"Buttons.panel", "Buttons.timer", "Buttons.levelUp", "Buttons.intenet"})
            h.object(n).shown = true;
        h.object("Buttons.ilkPanel").shown = false;
    });
    EXPECT_FALSE(g.shown("Buttons.panel"));
    EXPECT_FALSE(g.shown("Buttons.timer"));
    EXPECT_TRUE(g.shown("Buttons.ilkPanel"));
    EXPECT_FALSE(g.shown("Buttons.levelUp"));
    EXPECT_FALSE(g.shown("Buttons.intenet"));
    EXPECT_NE(g.h.object("Buttons.levelUp").widgetAs<platform::Image>(), nullptr);
}

TEST(ButtonsViews, CloseLevelReturnsToTheOpeningViewWithAFullCountdown) {
    Game g;
    for (auto* n : {"Buttons.levelUp", "Buttons.panel", "Buttons.timer"}) g.h.object(n).shown = true;
    g.timer().currentTime = 3;
    ASSERT_TRUE(g.h.click("Buttons.closeLevel"));
    EXPECT_FALSE(g.shown("Buttons.levelUp"));
    EXPECT_TRUE(g.shown("Buttons.ilkPanel"));
    EXPECT_FALSE(g.shown("Buttons.panel"));
    EXPECT_FALSE(g.shown("Buttons.timer"));
    EXPECT_EQ(g.timer().currentTime, 25.0f);
}

// ---------------------------------------------------------------- countdown

TEST(TimerCountdown, TicksOffRealTimeWithOneDecimal) {
    Game g;
    g.h.object("Buttons.timer").shown = true;
    g.h.engine->time().timeScale = 0;  // paused: the countdown still runs
    auto& label = g.h.widget<platform::Label>("Timer.timerT");
    for (const char* want : {"24,9", "24,8", "24,7"}) {  // a Turkish game: decimal commas
        g.h.frame(1, 0.1);
        EXPECT_EQ(label.text, want);
    }
    EXPECT_NEAR(g.timer().currentTime, 24.7f, 1e-4);
}

// The next question's first picture reads the full time: the label is not left at the last
// question's reading until the countdown's next frame step.
TEST(TimerCountdown, ANewQuestionReadsItsFullTimeBeforeAnyFrame) {
    Game g;
    g.buttons().clicked();
    g.soru().yeniSoru();
    g.h.frame(11, 0.1);
    auto& label = g.h.widget<platform::Label>("Timer.timerT");
    ASSERT_EQ(label.text, "23,9");
    ASSERT_TRUE(g.h.click(g.soru().sahih ? "Buttons.tr" : "Buttons.fa"));
    g.h.frame();
    ASSERT_TRUE(g.shown("Buttons.panel"));
    ASSERT_TRUE(g.h.click("Buttons.yeniSoruButton"));
    EXPECT_TRUE(g.shown("Buttons.timer"));
    EXPECT_EQ(label.text, "25,0");
    EXPECT_EQ(g.timer().currentTime, 25.0f);
}

TEST(TimerCountdown, TheTimeOutTickShowsTheValueBeforeTheReset) {
    struct Case {
        float start;
        double dt;
        int ticks;
        const char* lastText;
    };
    for (const auto& c : {Case{1.0f, 0.5, 2, "0,0"}, Case{0.32f, 0.5, 1, "-0,2"}}) {
        Game g;
        g.h.frame(1, 0.5);
        g.round().replacePools({3, 8}, {});
        g.soru().yeniSoru();
        const Pool pool = g.soru().list;
        g.timer().currentTime = c.start;
        g.h.frame(c.ticks - 1, c.dt);
        EXPECT_TRUE(g.shown("Buttons.timer")) << c.start;
        g.h.frame(1, c.dt);
        EXPECT_EQ(g.h.widget<platform::Label>("Timer.timerT").text, c.lastText) << c.start;
        EXPECT_EQ(g.timer().currentTime, 25.0f);
        EXPECT_FALSE(g.shown("Buttons.timer"));
        EXPECT_TRUE(g.shown("Buttons.panel"));
        if (auto* pop = g.score().popScoreT) {
            EXPECT_TRUE(pop->enabled);
        }
        EXPECT_EQ(g.soru().list, pool) << "a time-out leaves the question in the pool";
        EXPECT_FLOAT_EQ(g.store().getFloat("Achievement"), 0.0f);
    }
}

// The pool keys whose value an action changed, added or removed.
int changedPoolKeys(const platform::PreferenceStore& s, const std::function<void()>& act) {
    std::map<std::string, platform::StoredValue> before;
    for (const auto& [k, v] : s.values())
        if (k.rfind("list", 0) == 0) before.emplace(k, v);
    act();
    int changed = 0;
    for (const auto& [k, v] : s.values()) {
        if (k.rfind("list", 0) != 0) continue;
        auto it = before.find(k);
        if (it == before.end() || !(it->second == v)) ++changed;
        if (it != before.end()) before.erase(it);
    }
    return changed + static_cast<int>(before.size());
}

// A scored answer takes its entry out by moving the pool's last entry into its place, so it
// writes the same few keys whatever the pool's size, and the saved pool reads back as the one
// in memory; a store wiped under the round (the reset) gets the whole pool again.
TEST(RoundSave, AnAnswerWritesAFewKeysWhateverThePoolsSize) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        Game g;
        const Pool whole = ascending(turkishSize());
        ASSERT_EQ(storedPool(g.store(), "list"), whole);
        g.round().drawAt(10);
        const int written = changedPoolKeys(g.store(), [&] {
            g.buttons().clicked();
            ASSERT_TRUE(g.h.click(g.soru().sahih == right ? "Buttons.tr" : "Buttons.fa"));
            g.round().onFrame();
        });
        // The count, the answered place, the old last key gone; a wrong answer adds its own two.
        EXPECT_EQ(written, right ? 3 : 5);
        Pool want = whole;
        want[10] = want.back();
        want.pop_back();
        EXPECT_EQ(g.round().pool(), want);
        EXPECT_EQ(storedPool(g.store(), "list"), want);
        EXPECT_FALSE(g.store().hasKey("list" + std::to_string(want.size())));
        EXPECT_EQ(storedPool(g.store(), "listF"), right ? Pool{} : Pool{10});

        g.store().deleteAll();
        g.soru().yeniSoru();
        const std::int32_t at = g.soru().index;
        g.buttons().clicked();
        ASSERT_TRUE(g.h.click(g.soru().sahih ? "Buttons.fa" : "Buttons.tr"));  // wrong: both pools
        g.round().onFrame();
        EXPECT_EQ(storedPool(g.store(), "list"), g.round().pool()) << "after a wipe, drawn at " << at;
        EXPECT_EQ(storedPool(g.store(), "listF"), g.round().wrongPool());
    }
}

TEST(TimerCountdown, StandsStillWhileHiddenHoweverLong) {
    Game g;
    g.timer().currentTime = 12;
    g.h.wait(1000);
    g.h.frame(5, 0.1);
    EXPECT_EQ(g.timer().currentTime, 12.0f);
    g.h.object("Buttons.timer").shown = true;
    g.h.frame(1, 0.1);
    EXPECT_NEAR(g.timer().currentTime, 11.9f, 1e-3) << "the hidden time is not taken off later";
}

TEST(TimerCountdown, ALongGapWhileAQuestionRunsEndsItAtOnce) {
    Game g;
    g.soru().yeniSoru();
    g.h.frame(1, 0.1);
    ASSERT_TRUE(g.shown("Buttons.timer"));
    g.h.wait(30);  // the app in the background
    g.h.frame(1, 0.1);
    EXPECT_FALSE(g.shown("Buttons.timer"));
    EXPECT_TRUE(g.shown("Buttons.panel"));
    EXPECT_EQ(g.timer().currentTime, 25.0f);
    EXPECT_EQ(g.h.widget<platform::Label>("Timer.timerT").text, "-5,2");
}

}  // namespace
