// The lives controller over the virtual device clock: refill periods, the catch-up of minutes
// spent with the app closed, spending on a falling achievement, the zero-lives gate, the minus
// indicator and the first-run wipe.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "events/RoundEnded.h"
#include "game/SceneKit.h"
#include "lives/LivesState.h"
#include "lives/dateHealth.h"
#include "progress/Score.h"
#include "quiz/Buttons.h"

using platform::DateTime;
using platform::PreferenceStore;

namespace {

const std::string kT0 = "2026-12-23 15:00:00";

DateTime at(double seconds) {
    return DateTime::parse(kT0)->addSeconds(seconds);
}

// A returning player: the first run is over, the period began `fT` seconds from kT0 and ends at
// `eT`. nullopt leaves the key out.
std::unique_ptr<PreferenceStore> player(int health, int max, std::optional<double> fT,
                                        std::optional<double> eT) {
    auto store = std::make_unique<PreferenceStore>();
    store->setInt("yeni1", 1);
    store->setInt("Health", health);
    store->setInt("Healthmax", max);
    if (fT) store->setString("fT", at(*fT).text());
    if (eT) store->setString("eT", at(*eT).text());
    return store;
}

// Counts what reaches storage, so a test can see a flush happen.
struct CountingBackend : platform::StorageBackend {
    int* writes;
    explicit CountingBackend(int* w) : writes(w) {}
    std::map<std::string, platform::StoredValue> loadAll() override { return {}; }
    bool write(const std::vector<platform::StoreChange>&, bool) override {
        ++*writes;
        return true;
    }
    std::string lastError() const override { return {}; }
};

struct Lives {
    GameHarness h;

    explicit Lives(std::unique_ptr<PreferenceStore> store, const std::string& start = kT0)
        : h({}, start, std::move(store)) {
        load();
    }

    // A start of the game on the same store (the app opened again).
    void load() {
        h.load();
        // The hub's panels and buttons come from the quiz part of the scene; stand in for any it
        // does not make yet, so these tests see the controller's effect on them.
        auto* hub = h.engine->findComponent<Buttons>();
        auto& root = h.engine->root();
        if (!hub->tutorial) hub->tutorial = &scenekit::object(root, "test.tutorial");
        if (!hub->lang) hub->lang = &scenekit::object(root, "test.lang");
        if (!hub->baslaButton) hub->baslaButton = &scenekit::button(root, "test.basla");
        if (!hub->yeniSoruButton) hub->yeniSoruButton = &scenekit::button(root, "test.yeniSoru");
        auto* score = h.engine->findComponent<Score>();
        if (!score->slider) score->slider = &scenekit::slider(root, "test.slider");
        hub->tutorial->shown = false;
        hub->lang->shown = false;
    }

    dateHealth& lives() { return h.get<dateHealth>(); }
    LivesState& state() { return h.get<LivesState>(); }
    Buttons& hub() { return h.get<Buttons>(); }
    std::string healthText() { return lives().view.healthT->text; }
    std::string countdown() { return lives().view.timerT->text; }
    bool minusShown() { return lives().view.eksi->shown; }
    std::string stored(const char* key) { return h.store().getString(key); }
    bool buttonsOn() { return hub().baslaButton->interactable && hub().yeniSoruButton->interactable; }

    // A round's end as the lives hear it.
    void roundEnds(events::Outcome outcome) {
        h.engine->signal<events::RoundEnded>().emit({outcome, 12.5f, events::Answer::first, 0, 3});
    }
    void wrongAnswer() { roundEnds(events::Outcome::wrong); }

    // Frames of 1/60 s until the countdown reads `text`; false when it never does within `limit` s.
    bool frameUntilCountdown(const std::string& text, double limit = 70) {
        for (int k = 0; k < static_cast<int>(limit * 60); ++k) {
            h.frame();
            if (lives().view.timerT->enabled && countdown() == text) return true;
        }
        return false;
    }
};

// ---------------------------------------------------------------- first run

TEST(DateHealthFirstRun, FreshInstallResetsToFiveOfFiveAndShowsTheOpeningPanels) {
    Lives t(std::make_unique<PreferenceStore>());
    t.h.get<Score>().slider->setMax(300);
    t.h.get<Score>().slider->setMin(100);
    t.h.frame();

    auto& s = t.h.store();
    EXPECT_EQ(s.getInt("Health"), 5);
    EXPECT_EQ(s.getInt("Healthmax"), 5);
    EXPECT_EQ(s.getInt("HealthP"), 1);
    EXPECT_EQ(s.getFloat("Achievement", -1), 0.0f);
    EXPECT_EQ(s.getFloat("skor", -1), 0.0f);
    EXPECT_EQ(s.getFloat("min", -1), 0.0f);
    EXPECT_EQ(s.getFloat("max"), 100.0f);
    EXPECT_TRUE(s.hasKey("list"));
    EXPECT_EQ(s.getInt("list", -1), 0);
    EXPECT_EQ(s.getInt("listF", -1), 0);
    EXPECT_EQ(t.state().health, 5);
    EXPECT_EQ(t.state().healthMax, 5);
    EXPECT_EQ(t.lives().healthP, 1);
    EXPECT_EQ(t.healthText(), "5/5");
    EXPECT_EQ(t.h.get<Score>().basari, 0.0f);
    EXPECT_EQ(t.h.get<Score>().skor, 0.0f);
    EXPECT_EQ(t.h.get<Score>().slider->min(), 0.0f);
    EXPECT_EQ(t.h.get<Score>().slider->max(), 100.0f);
    EXPECT_TRUE(t.hub().tutorial->shown);
    EXPECT_TRUE(t.hub().lang->shown);
    EXPECT_EQ(t.lives().yeni1, 0);
    EXPECT_FALSE(s.hasKey("fT"));

    // Full lives re-arm the period about a second later, in memory only.
    t.h.frame(65);
    const DateTime fT = t.state().periodStart();
    EXPECT_GE(fT, at(0));
    EXPECT_LE(fT, at(2));
    EXPECT_EQ(t.state().periodEnd(), fT.addSeconds(60));
    EXPECT_FALSE(s.hasKey("fT"));
    EXPECT_FALSE(t.lives().view.timerT->enabled);
}

TEST(DateHealthRefill, FullLivesWriteNothingWhileThePlayerPlays) {
    int writes = 0;
    auto store = std::make_unique<PreferenceStore>(std::make_unique<CountingBackend>(&writes));
    store->setInt("yeni1", 1);
    store->setInt("Health", 5);
    store->setInt("Healthmax", 5);
    Lives t(std::move(store));
    t.h.frame(60);
    const int before = writes;
    t.h.frame(5 * 60);  // five re-arms
    EXPECT_EQ(writes, before);
}

// While every life is there the period starts afresh each second and nothing is written; the
// moment a life goes missing its period (from the last re-arm) is, and so is it at quit.
TEST(DateHealthRefill, FullLivesWriteTheirPeriodAsALifeGoesMissingOrAtQuit) {
    const std::pair<const char*, std::function<void(LivesState&)>> rows[] = {
        {"a life spent", [](LivesState& l) { l.spend(); }},
        {"a slot more", [](LivesState& l) { l.raiseMost(); }},
        {"quit", [](LivesState& l) { l.onQuit(); }},
    };
    for (const auto& [name, act] : rows) {
        SCOPED_TRACE(name);
        Lives t(player(5, 5, -600.0, -540.0));
        t.h.frame(200);
        const DateTime fT = t.state().periodStart();
        EXPECT_GT(fT, at(1));
        EXPECT_EQ(t.stored("fT"), at(-600).text());  // the period as it was before the start
        act(t.state());
        EXPECT_EQ(t.stored("fT"), fT.text());
        EXPECT_EQ(t.stored("eT"), fT.addSeconds(60).text());
        EXPECT_EQ(t.stored("dN"), fT.text());
    }
}

TEST(DateHealthFirstRun, EveryStartBeforeTheFirstRunEndsWipesAgain) {
    Lives t(std::make_unique<PreferenceStore>());
    t.h.frame(120);
    t.wrongAnswer();
    t.h.frame(3);
    ASSERT_EQ(t.h.store().getInt("Health"), 4);
    t.h.store().setInt("probe", 7);

    t.h.wait(30);
    t.load();
    t.h.frame();
    EXPECT_EQ(t.h.store().getInt("Health"), 5);
    EXPECT_EQ(t.h.store().getFloat("Achievement", -1), 0.0f);
    EXPECT_FALSE(t.h.store().hasKey("probe"));
    EXPECT_TRUE(t.hub().lang->shown);
}

TEST(DateHealthFirstRun, EndingTheFirstRunFlushesAndTheNextStartKeepsProgress) {
    int writes = 0;
    Lives t(std::make_unique<PreferenceStore>(std::make_unique<CountingBackend>(&writes)));
    t.h.frame(120);
    t.wrongAnswer();
    t.h.frame(3);
    const int before = writes;
    t.lives().YeniBitir();
    EXPECT_EQ(t.lives().yeni1, 1);
    EXPECT_EQ(t.h.store().getInt("yeni1"), 1);
    EXPECT_EQ(writes, before + 1);
    EXPECT_FALSE(t.h.store().hasUnflushedChanges());

    t.h.wait(10);
    t.load();
    t.h.frame();
    EXPECT_EQ(t.h.store().getInt("Health"), 4);
    EXPECT_EQ(t.lives().yeni1, 1);
}

// ---------------------------------------------------------------- start-up catch-up

struct CatchUpCase {
    const char* name;
    int health, max;
    double fT, eT;     // seconds from kT0
    double closedFor;  // the start happens this long after kT0
    int expectHealth;
    float expectCarry;                   // the first frame reads the clock 1/60 s after the start
    std::optional<double> expectPeriod;  // a new period of this length; nullopt: "fT" and "eT" untouched
};

class DateHealthCatchUp : public testing::TestWithParam<CatchUpCase> {};

TEST_P(DateHealthCatchUp, Start) {
    const auto& c = GetParam();
    Lives t(player(c.health, c.max, c.fT, c.eT), at(c.closedFor).text());
    const std::string fTBefore = t.stored("fT");
    const std::string eTBefore = t.stored("eT");
    t.h.frame();

    EXPECT_EQ(t.state().health, c.expectHealth);
    EXPECT_EQ(t.h.store().getInt("Health"), c.expectHealth);
    EXPECT_EQ(t.lives().healthP, 0);
    EXPECT_NEAR(t.state().carry, c.expectCarry, 0.02f);
    if (c.expectPeriod) {
        const auto fT = DateTime::parse(t.stored("fT"));
        const auto eT = DateTime::parse(t.stored("eT"));
        ASSERT_TRUE(fT && eT);
        EXPECT_EQ(t.stored("fT"), at(c.closedFor + 1.0 / 60.0).text());
        EXPECT_NEAR((*eT - *fT).totalSeconds(), *c.expectPeriod, 1.0);
    } else {
        EXPECT_EQ(t.stored("fT"), fTBefore);
        EXPECT_EQ(t.stored("eT"), eTBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateHealthCatchUp,
    testing::Values(
        // 150 s after the period began: two whole minutes, 30 s carried into the next period.
        CatchUpCase{"TwoMinutesAndAHalf", 2, 5, 0, 60, 150, 4, 30, 30.0},
        CatchUpCase{"CappedAtTheMaximum", 4, 5, 0, 60, 150, 5, 30, 30.0},
        CatchUpCase{"TenAndAHalfMinutesFromZero", 0, 5, 0, 60, 630, 5, 30, 30.0},
        CatchUpCase{"JustAfterTheEnd", 3, 5, 0, 60, 61, 4, 1, 59.0},
        // The period is still running: nothing added, and the carry is not kept across a restart.
        CatchUpCase{"BeforeTheEndOfAShortenedPeriod", 2, 5, 0, 30, 20, 2, 0, std::nullopt},
        // The clock was set back since: the end lies far ahead, nothing is added.
        CatchUpCase{"ClockSetBack", 2, 5, 0, 60, -3600, 2, 0, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateHealthCatchUpEnd, AReturningPlayerWithoutPeriodKeysGetsFullLives) {
    // Both keys read as year 1: more whole minutes than any maximum.
    Lives t(player(1, 5, std::nullopt, std::nullopt));
    t.h.frame();
    EXPECT_EQ(t.state().health, 5);
    EXPECT_EQ(t.stored("fT"), at(1.0 / 60.0).text());
}

// A start at the very tick the period ends: its life has come, and the next period begins then.
TEST(DateHealthCatchUpEnd, AStartExactlyAtThePeriodsEndGivesItsLife) {
    Lives t(player(3, 5, 0, 60), at(60).text());
    t.h.frame(1, 0);
    EXPECT_EQ(t.state().health, 4);
    EXPECT_EQ(t.h.store().getInt("Health"), 4);
    EXPECT_EQ(t.stored("fT"), at(60).text());
    EXPECT_EQ(t.stored("eT"), at(120).text());
}

TEST(DateHealthCatchUpEnd, ARestartBeforeTheEndCountsAFullMinuteFromTheStart) {
    // The stored end was shortened by a carry; the restart moves it back to fT + 60 s.
    Lives t(player(2, 5, 0.0, 30.0), at(20).text());
    t.h.frame();
    EXPECT_EQ(t.countdown(), "00:39");
    EXPECT_TRUE(t.frameUntilCountdown("00:00"));
    EXPECT_GE(t.h.clock->now(), at(59));
    EXPECT_EQ(t.state().health, 3);
}

TEST(DateHealthCatchUpEnd, ACarryBringsTheNextLifeEarly) {
    Lives t(player(2, 5, 0.0, 60.0), at(150).text());
    t.h.frame();
    ASSERT_EQ(t.state().health, 4);
    // The carried 30 s end the period 30 s after the start; the life comes in its last second.
    t.h.frame(28 * 60);
    EXPECT_EQ(t.state().health, 4);
    t.h.frame(2 * 60);
    EXPECT_EQ(t.state().health, 5);
}

TEST(DateHealthCatchUpEnd, AnUnreadablePeriodStartCountsAsMissing) {
    auto store = player(1, 5, std::nullopt, -30.0);
    store->setString("fT", "23.12.2026 14:59:00");
    Lives t(std::move(store));
    t.h.frame();
    EXPECT_EQ(t.state().health, 5);
    EXPECT_TRUE(DateTime::parse(t.stored("fT")));
}

TEST(DateHealthCatchUpEnd, AnUnreadableStartWithAFutureEndFillsUpOnTheSecondFrame) {
    auto store = player(1, 5, std::nullopt, 30.0);
    store->setString("fT", "garbage");
    Lives t(std::move(store));
    t.h.frame();
    EXPECT_EQ(t.state().health, 1);
    t.h.frame();
    EXPECT_EQ(t.state().health, 5);
}

// ---------------------------------------------------------------- refill while playing

TEST(DateHealthRefill, TheCountdownAtZeroAddsALifeThenStartsAgainAt59) {
    Lives t(player(3, 5, 0.0, 60.0));
    t.h.frame();
    EXPECT_TRUE(t.lives().view.timerT->enabled);
    EXPECT_EQ(t.countdown(), "00:59");
    ASSERT_TRUE(t.frameUntilCountdown("00:00"));
    EXPECT_EQ(t.state().health, 4);
    EXPECT_EQ(t.h.store().getInt("Health"), 4);
    EXPECT_LT(t.h.clock->now(), at(60));
    EXPECT_EQ(t.stored("fT"), t.h.clock->now().text());
    EXPECT_FLOAT_EQ(t.state().carry, 0);
    t.h.frame();
    EXPECT_EQ(t.countdown(), "00:59");
    EXPECT_EQ(t.healthText(), "4/5");
}

TEST(DateHealthRefill, AClockThatHasNotMovedSinceALifeGivesNoSecondOne) {
    Lives t(player(3, 5, 0.0, 60.0));
    ASSERT_TRUE(t.frameUntilCountdown("00:00"));
    ASSERT_EQ(t.state().health, 4);
    // The next frames read the same clock: the new period is exactly 60 s long.
    t.h.frame(3, 0.0);
    EXPECT_EQ(t.state().health, 4);
    EXPECT_EQ(t.h.store().getInt("Health"), 4);
    t.h.frame();
    EXPECT_EQ(t.countdown(), "00:59");
    EXPECT_EQ(t.state().health, 4);
}

TEST(DateHealthRefill, TheFirstFrameNeverAddsALife) {
    // The start lands in the period's last second: the countdown reads 0 at once.
    Lives t(player(3, 5, -59, 1));
    t.h.frame();
    EXPECT_EQ(t.countdown(), "00:00");
    EXPECT_EQ(t.state().health, 3);
    EXPECT_TRUE(t.lives().a);
    t.h.frame();
    EXPECT_EQ(t.state().health, 4);
}

TEST(DateHealthRefill, ABackgroundedAppCatchesUpOnTheNextFrame) {
    Lives t(player(1, 5, 0.0, 60.0));
    t.h.frame(10);
    t.h.wait(150);
    t.h.frame();
    EXPECT_EQ(t.state().health, 3);
    EXPECT_NEAR(t.state().carry, 30.2f, 0.05f);
}

TEST(DateHealthRefill, AClockSetBackStillGivesALifeWithinAMinute) {
    Lives t(player(3, 5, 0.0, 60.0));
    t.h.frame(10);
    t.h.clock->advance(-3600);
    t.h.frame();
    EXPECT_EQ(t.state().health, 3);
    ASSERT_TRUE(t.frameUntilCountdown("00:00", 61));
    EXPECT_EQ(t.state().health, 4);
    // The next period is a normal one, counted from the changed clock.
    EXPECT_EQ(t.stored("eT"), DateTime::parse(t.stored("fT"))->addSeconds(60).text());
    t.h.frame();
    EXPECT_EQ(t.countdown(), "00:59");
}

TEST(DateHealthRefill, AClockSetForwardAddsTheWholeMinutesAtTheNextFrame) {
    Lives t(player(1, 5, 0.0, 60.0));
    t.h.frame(10);
    t.h.clock->advance(150);
    t.h.frame();
    EXPECT_EQ(t.state().health, 3);
    EXPECT_EQ(t.h.store().getInt("Health"), 3);
}

TEST(DateHealthRefill, FullLivesHideTheCountdownAndReArmEverySecond) {
    Lives t(player(4, 5, 0.0, 60.0));
    ASSERT_TRUE(t.frameUntilCountdown("00:00"));
    EXPECT_EQ(t.state().health, 5);
    t.h.frame(30);
    EXPECT_TRUE(t.lives().view.timerT->enabled);
    t.h.frame(40);
    EXPECT_FALSE(t.lives().view.timerT->enabled);
    // While full, the period keeps starting afresh: it is never more than a second old, and the
    // store keeps the one the last life came with.
    const std::string storedAtFull = t.stored("fT");
    for (int second = 0; second < 5; ++second) {
        t.h.frame(60);
        EXPECT_LT((t.h.clock->now() - t.state().periodStart()).totalSeconds(), 2.0);
        EXPECT_EQ(t.stored("fT"), storedAtFull);
    }
}

// Long play: periods shortened by a carry, the first frame back from the background, a clock set
// back and brought forward again.
TEST(DateHealthLongPlay, LivesComeWhenTheirPeriodEnds) {
    struct Case {
        const char* name;
        int health;
        double start;  // seconds after kT0; the period began at kT0 and ended a minute later
        std::function<void(Lives&)> play;
        int expected;
        const char* countdown;
    };
    const Case cases[] = {
        // 146.8 s after the period began: two lives and a carry of 26.8 s, so the next period ends
        // 33.2 s after the start; 40 s later that life is due, and 6.8 s of the next minute carry.
        {"a shortened period ends on time", 1, 146.8,
         [](Lives& t) {
             t.h.frame();
             EXPECT_EQ(t.state().health, 3);
             t.h.wait(40);
             t.h.frame(2);
         },
         4, "00:53"},
        // Back from the background past the period's end: the label built before the refill never
        // shows a count below zero.
        {"the first frame back reads no negative count", 3, 10,
         [](Lives& t) {
             t.h.frame();
             t.h.wait(79);
             t.h.frame();
             EXPECT_EQ(t.countdown(), "00:00");
             t.h.frame();
         },
         4, "00:30"},
        // The life of the period's last second, then the clock set back half a minute and brought
        // forward to the very reading at which the new period began.
        {"a clock moved back and forth has moved", 3, 0,
         [](Lives& t) {
             t.h.frame(237, 0.25);
             EXPECT_EQ(t.state().health, 4);
             t.h.clock->advance(-30);
             t.h.frame(15, 2.0);
         },
         5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lives t(player(c.health, 5, 0.0, 60.0), at(c.start).text());
        c.play(t);
        EXPECT_EQ(t.state().health, c.expected);
        EXPECT_EQ(t.h.store().getInt("Health"), c.expected);
        if (c.countdown) {
            EXPECT_EQ(t.countdown(), c.countdown);
        }
    }
}

// ---------------------------------------------------------------- capacity

struct CapacityCase {
    const char* name;
    int storedMax;
    bool up;
    int expect;
};

class DateHealthCapacity : public testing::TestWithParam<CapacityCase> {};

TEST_P(DateHealthCapacity, Change) {
    const auto& c = GetParam();
    Lives t(player(3, c.storedMax, 0.0, 60.0));
    t.h.frame();
    c.up ? t.lives().HealthMaxU() : t.lives().HealthMaxD();
    EXPECT_EQ(t.state().healthMax, c.expect);
    EXPECT_EQ(t.h.store().getInt("Healthmax"), c.expect);
    EXPECT_EQ(t.state().health, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateHealthCapacity,
                         testing::Values(CapacityCase{"UpFrom12", 12, true, 13},
                                         CapacityCase{"DownFrom7", 7, false, 6},
                                         CapacityCase{"DownAtTheFloor", 5, false, 5},
                                         CapacityCase{"DownBelowTheFloor", 3, false, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DateHealthCapacityCap, ALoweredMaximumCapsLivesInMemoryOnly) {
    Lives t(player(6, 6, 0.0, 60.0));
    t.h.frame();
    t.lives().HealthMaxD();
    t.h.frame();
    EXPECT_EQ(t.state().health, 5);
    EXPECT_EQ(t.healthText(), "6/5");
    EXPECT_EQ(t.h.store().getInt("Health"), 6);
    t.h.frame();
    EXPECT_EQ(t.healthText(), "5/5");
    // A spend counts from the lives on show.
    t.wrongAnswer();
    t.h.frame();
    EXPECT_EQ(t.state().health, 4);
    EXPECT_EQ(t.h.store().getInt("Health"), 4);
}

// ---------------------------------------------------------------- spending lives

TEST(DateHealthSpend, AFallSpendsALifeAndShowsTheMinusForASecond) {
    Lives t(player(5, 5, 0.0, 60.0));
    t.h.frame(5);
    t.wrongAnswer();
    t.h.frame();
    EXPECT_EQ(t.state().health, 4);
    EXPECT_EQ(t.h.store().getInt("Health"), 4);
    EXPECT_TRUE(t.minusShown());
    EXPECT_TRUE(t.lives().view.eksiB);
    t.h.frame();
    EXPECT_EQ(t.healthText(), "4/5");
    EXPECT_TRUE(t.lives().view.timerT->enabled);
    t.h.frame(50);
    EXPECT_TRUE(t.minusShown());
    t.h.frame(15);
    EXPECT_FALSE(t.minusShown());
    EXPECT_FALSE(t.lives().view.eksiB);
    EXPECT_FLOAT_EQ(t.lives().view.eksiTimer, t.lives().view.eksiTimerS);
    EXPECT_EQ(t.state().health, 4);
}

TEST(DateHealthSpend, TwoQuickFallsSpendTwoAndTheMinusEndsWithTheFirst) {
    Lives t(player(5, 5, 0.0, 60.0));
    t.h.frame(5);
    t.wrongAnswer();
    t.h.frame(30);
    t.wrongAnswer();
    t.h.frame();
    EXPECT_EQ(t.h.store().getInt("Health"), 3);
    t.h.frame(25);
    EXPECT_TRUE(t.minusShown());
    t.h.frame(10);
    EXPECT_FALSE(t.minusShown());
}

TEST(DateHealthSpend, ARightAnswerATimeOutOrAFallingTotalSpendNothing) {
    Lives t(player(4, 5, 0.0, 60.0));
    t.h.frame();
    t.roundEnds(events::Outcome::right);
    t.roundEnds(events::Outcome::timeUp);
    // The saved total falling for another reason (a script's store line) is no wrong answer.
    t.h.store().setFloat("Achievement", t.h.store().getFloat("Achievement") - 40);
    t.h.frame(2);
    EXPECT_EQ(t.state().health, 4);
    EXPECT_EQ(t.h.store().getInt("Health"), 4);
    EXPECT_FALSE(t.minusShown());
}

TEST(DateHealthSpend, ZeroLivesDisableBothButtonsInTheSameFrame) {
    Lives t(player(1, 5, 0.0, 60.0));
    t.h.frame();
    EXPECT_TRUE(t.buttonsOn());
    t.wrongAnswer();
    t.h.frame();
    ASSERT_EQ(t.h.store().getInt("Health"), 0);
    t.h.frame();
    EXPECT_EQ(t.healthText(), "0/5");
    EXPECT_FALSE(t.hub().baslaButton->interactable);
    EXPECT_FALSE(t.hub().yeniSoruButton->interactable);
}

TEST(DateHealthSpend, AFallAtZeroLivesStaysAtZero) {
    Lives t(player(0, 5, 0.0, 60.0));
    t.h.frame();
    EXPECT_EQ(t.healthText(), "0/5");
    EXPECT_FALSE(t.buttonsOn());
    t.wrongAnswer();
    t.h.frame();
    EXPECT_EQ(t.h.store().getInt("Health"), 0);
    EXPECT_EQ(t.state().health, 0);
    t.h.frame();
    EXPECT_EQ(t.healthText(), "0/5");
    EXPECT_FALSE(t.buttonsOn());
}

TEST(DateHealthSpend, ALifeFromTheClockTurnsTheButtonsBackOn) {
    Lives t(player(0, 5, 0.0, 60.0));
    t.h.frame();
    EXPECT_FALSE(t.buttonsOn());
    ASSERT_TRUE(t.frameUntilCountdown("00:00"));
    EXPECT_TRUE(t.buttonsOn());
    EXPECT_EQ(t.state().health, 1);
}

TEST(DateHealthSpend, TheMinusStandsStillWhileTheGameIsPaused) {
    Lives t(player(5, 5, 0.0, 60.0));
    t.h.frame(5);
    t.wrongAnswer();
    t.h.frame(30);
    const float left = t.lives().view.eksiTimer;
    t.h.engine->time().timeScale = 0;
    t.h.frame(300);
    EXPECT_TRUE(t.minusShown());
    EXPECT_FLOAT_EQ(t.lives().view.eksiTimer, left);
    // The refill clock does not pause with the game.
    EXPECT_EQ(t.countdown(), "00:54");
    t.h.engine->time().timeScale = 1;
    t.h.frame(35);
    EXPECT_FALSE(t.minusShown());
}

TEST(DateHealthStore, DeleteallRemovesEveryKeyAndKeepsTheFields) {
    Lives t(player(3, 5, 0.0, 60.0));
    t.h.frame();
    t.lives().Deleteall();
    EXPECT_TRUE(t.h.store().values().empty());
    EXPECT_EQ(t.state().health, 3);
    EXPECT_EQ(t.state().healthMax, 5);
}

}  // namespace
