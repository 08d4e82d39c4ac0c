// The frame-clock lives controller and its real-time companion. The main lives controller is
// taken off the game root, so only this one moves the lives.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "events/RoundEnded.h"
#include "lives/FrameDeltaTime.h"
#include "lives/FrameHealthTime.h"
#include "lives/LivesState.h"
#include "lives/dateHealth.h"
#include "progress/Score.h"

namespace {

constexpr const char* kStart = "2026-12-23 15:00:00";

std::string at(double seconds) {
    return platform::DateTime::parse(kStart)->addSeconds(seconds).text();
}

GameSettings frameClock() {
    GameSettings s;
    s.withFrameClock = true;
    return s;
}

// A returning player ("yeni" set) whose period began `into` seconds before the start.
std::unique_ptr<platform::PreferenceStore> returning(int health, int healthMax, double into) {
    auto s = GameHarness::returningPlayer(kStart);
    s->setInt("yeni", 1);
    s->setInt("Health", health);
    s->setInt("Healthmax", healthMax);
    s->setString("fT", at(-into));
    s->setString("eT", at(60 - into));
    return s;
}

struct FrameGame : GameHarness {
    explicit FrameGame(std::unique_ptr<platform::PreferenceStore> store)
        : GameHarness(frameClock(), kStart, std::move(store)) {
        load();
        if (auto* d = engine->findComponent<dateHealth>()) d->gameObject().removeComponent(*d);
    }
    FrameHealthTime& lives() { return get<FrameHealthTime>(); }
    LivesState& state() { return get<LivesState>(); }
    std::vector<std::string> logLines() { return engine->log().take(); }
};

TEST(FrameHealthTime, CountdownEndingBeforeTheStoredEndAddsNothingAndCountsOnToIt) {
    FrameGame g(returning(1, 3, 15));  // 45 s left in the period
    g.frame();
    EXPECT_NEAR(g.lives().timer, 45.0f - 1.0f / 60.0f, 1e-3);
    g.clock->advance(-10);  // the player sets the clock back
    g.frame(90, 0.5);       // the countdown runs out at 45 s of real time; the device is 10 s short
    EXPECT_EQ(g.state().health, 1);
    EXPECT_EQ(g.store().getInt("Health"), 1);
    EXPECT_EQ(g.lives().healthP, 1);
    EXPECT_NEAR(g.lives().timer, 10.0f - 0.5f, 0.6f);
    EXPECT_EQ(g.store().getString("fT"), at(-15));  // the period stands
    EXPECT_TRUE(g.engine->find("FrameHealthTime.timerT")->widgetAs<platform::Label>()->enabled);
}

TEST(FrameHealthTime, CountdownEndingAfterTheStoredEndAddsTheWholeMinutesCapped) {
    struct Case {
        int health, healthMax;
        double jump;
        int after;
    };
    // At the countdown's end (45 s) the period began 15 + 45 + jump seconds ago.
    const Case cases[] = {{1, 3, 0, 2}, {1, 5, 70, 3}, {1, 5, 130, 4}, {1, 3, 600, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jump);
        FrameGame g(returning(c.health, c.healthMax, 15));
        g.frame();
        g.clock->advance(c.jump);
        g.logLines();
        g.frame(90, 0.5);
        EXPECT_EQ(g.state().health, c.after);
        EXPECT_EQ(g.store().getInt("Health"), c.after);
        EXPECT_EQ(g.store().getInt("HealthP"), 0);
        // The new period runs from the moment of the grant; it is written while a life is missing.
        const double grantedAt = 1.0 / 60.0 + c.jump + 45.0 + 0.5 * (c.jump == 0 ? 0 : 0);
        const platform::DateTime fT = g.state().periodStart();
        EXPECT_NEAR((fT - *platform::DateTime::parse(kStart)).totalSeconds(), grantedAt, 1.0);
        EXPECT_EQ(g.state().periodEnd(), fT.addSeconds(60));
        if (c.after < c.healthMax) {
            EXPECT_EQ(g.store().getString("fT"), fT.text());
            EXPECT_EQ(g.store().getString("eT"), fT.addSeconds(60).text());
        }
        bool sawReward = false;
        for (auto& l : g.logLines()) sawReward |= l.rfind("aaa", 0) == 0;
        EXPECT_TRUE(sawReward);
    }
}

TEST(FrameHealthTime, ReturningStartWithFullLivesArmsTheperiodFromTheDeviceClock) {
    FrameGame g(returning(3, 3, 40));
    g.frame();
    EXPECT_EQ(g.lives().timer, 60.0f);
    EXPECT_TRUE(g.lives().a);
    // Armed in memory; every life is there, so the store keeps the period it had.
    EXPECT_EQ(g.state().periodStart().text(), at(1.0 / 60.0));
    EXPECT_EQ(g.state().periodEnd().text(), at(60 + 1.0 / 60.0));
    EXPECT_EQ(g.store().getString("fT"), at(-40));
    EXPECT_FALSE(g.engine->find("FrameHealthTime.timerT")->widgetAs<platform::Label>()->enabled);
    g.frame(200, 0.5);
    EXPECT_EQ(g.lives().timer, 60.0f);  // held while full
}

TEST(FrameHealthTime, FirstRunKeepsTheGamesLivesAndStartsAPeriodFromNow) {
    auto store = returning(2, 5, 0);
    store->deleteKey("yeni");
    store->setFloat("Achievement", 300);
    GameHarness g(frameClock(), kStart, std::move(store));
    g.load();
    if (auto* d = g.engine->findComponent<dateHealth>()) d->gameObject().removeComponent(*d);
    g.get<FrameHealthTime>().yeni = 0;  // a scene that leaves the first-run path open
    g.frame();
    EXPECT_EQ(g.store().getInt("Health"), 2);
    EXPECT_EQ(g.store().getInt("Healthmax"), 5);
    EXPECT_EQ(g.store().getFloat("Achievement"), 300.0f);
    EXPECT_EQ(g.get<LivesState>().health, 2);
    EXPECT_EQ(g.store().getString("fT"), at(1.0 / 60.0));
    EXPECT_FALSE(g.store().hasKey("yeni"));  // this controller never writes it
}

TEST(FrameHealthTime, SpentLifeStartsTheCountdownAndZeroLivesLockTheButtons) {
    FrameGame g(returning(1, 3, 0));
    g.frame();
    g.engine->signal<events::RoundEnded>().emit({events::Outcome::wrong, 5, events::Answer::first, 0, 3});
    g.frame();
    EXPECT_EQ(g.state().health, 0);
    EXPECT_TRUE(g.object("FrameHealthTime.eksi").shown);
    g.frame();
    EXPECT_EQ(g.store().getInt("Health"), 0);
    EXPECT_FALSE(g.widget<platform::Button>("Buttons.baslaButton").interactable);
    EXPECT_FALSE(g.widget<platform::Button>("Buttons.yeniSoruButton").interactable);
    EXPECT_EQ(g.widget<platform::Label>("FrameHealthTime.healthT").text, "0/3");
}

TEST(FrameDeltaTime, LogsARunningTotalOfRealTimeAlsoWhilePaused) {
    FrameGame g(returning(3, 3, 0));
    g.frame();
    g.logLines();
    g.engine->time().timeScale = 0;
    g.frame(4, 0.25);
    std::vector<float> totals;
    for (auto& l : g.logLines()) {
        if (l.rfind("a:  ", 0) == 0) totals.push_back(std::stof(l.substr(4)));
    }
    ASSERT_EQ(totals.size(), 4u);
    for (std::size_t k = 0; k < totals.size(); ++k) EXPECT_NEAR(totals[k], 0.25f * (k + 1), 1e-5) << k;
    EXPECT_NEAR(g.get<FrameDeltaTime>().a, 1.0f, 1e-5);
}

}  // namespace
