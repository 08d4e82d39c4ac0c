// The network-clock lives controller against a world-clock server on 127.0.0.1, over the real
// libcurl client. The main lives controller is taken off the game root, so only this one moves
// the lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "ads/RewardedVideo.h"
#include "app/GameServices.h"
#include "app/SwitchableNetwork.h"
#include "events/RoundEnded.h"
#include "game/GameRoot.h"
#include "language/Language.h"
#include "lives/HealthTime.h"
#include "lives/LivesState.h"
#include "lives/dateHealth.h"
#include "platform/Engine.h"
#include "progress/Score.h"
#include "quiz/Buttons.h"
#include "quiz/Database.h"
#include "services/CurlHttpClient.h"
#include "services/JsonTextReader.h"
#include "services/SimulatedAdNetwork.h"
#include "services/http_local_server.h"

namespace {

constexpr const char* kStart = "2026-12-23 15:00:00";  // three hours ahead of the served 12:00 UTC

std::string at(const std::string& start, double seconds) {
    return platform::DateTime::parse(start)->addSeconds(seconds).text();
}

// A player who has been here before: "yeni1" and "yeni" set, lives as given, a period that began
// `into` seconds before the start.
std::unique_ptr<platform::PreferenceStore> returning(int health, int healthMax,
                                                     const std::string& start = kStart, double into = 30) {
    auto s = std::make_unique<platform::PreferenceStore>();
    s->setInt("yeni1", 1);
    s->setInt("yeni", 1);
    s->setInt("Health", health);
    s->setInt("Healthmax", healthMax);
    s->setString("fT", at(start, -into));
    s->setString("eT", at(start, 60 - into));
    s->setFloat("timer", static_cast<float>(60 - into));
    return s;
}

std::unique_ptr<platform::PreferenceStore> copyOf(const platform::PreferenceStore& from) {
    auto s = std::make_unique<platform::PreferenceStore>();
    for (const auto& [k, v] : from.values()) {
        if (v.type == platform::ValueType::Int) s->setInt(k, v.i);
        if (v.type == platform::ValueType::Float) s->setFloat(k, v.f);
        if (v.type == platform::ValueType::Text) s->setString(k, v.s);
    }
    return s;
}

struct ClockGame {
    std::shared_ptr<SwitchableNetwork> net;
    platform::VirtualDeviceClock* clock = nullptr;
    std::shared_ptr<SimulatedAdNetwork> ads = makeAdNetwork();
    std::unique_ptr<platform::Engine> engine;

    ClockGame(LocalServer& server, std::unique_ptr<platform::PreferenceStore> store,
              const std::string& start = kStart, bool withMainLives = false,
              const std::string& curlLibrary = {}) {
        net = std::make_shared<SwitchableNetwork>(
            std::make_shared<CurlHttpClient>(CurlSettings{2, 2, 64 * 1024, 3, curlLibrary}), nullptr);
        platform::EngineServices services;
        auto c = std::make_unique<platform::VirtualDeviceClock>(*platform::DateTime::parse(start));
        clock = c.get();
        services.clock = std::move(c);
        services.store = std::move(store);
        services.http = net;
        services.network = net;
        services.ads = ads;
        services.json = std::make_shared<JsonTextReader>();
        engine = std::make_unique<platform::Engine>(std::move(services));
        engine->log().echo = false;
        engine->setWaitForOutsideWork(std::chrono::seconds(5));
        GameSettings settings;
        settings.withNetworkClock = true;
        settings.worldClockUrl = server.url("/api/json/utc/now");
        settings.probeUrl = server.url("/probe");
        registerGameScene(*engine, settings);
        engine->loadScene(kGameSceneName);
        if (!withMainLives) dropMainLives();
    }
    ~ClockGame() {
        // A reply still on its way must land while the engine is alive.
        engine->mainThread().drain(std::chrono::seconds(5));
    }

    void dropMainLives() {
        if (auto* d = engine->findComponent<dateHealth>()) d->gameObject().removeComponent(*d);
    }
    void frame(int n = 1, double dt = 1.0 / 60.0) {
        for (int k = 0; k < n; ++k) {
            runScriptedFrame(*engine, *clock, dt);
        }
    }
    HealthTime& lives() { return *engine->findComponent<HealthTime>(); }
    LivesState& state() { return *engine->findComponent<LivesState>(); }
    platform::PreferenceStore& store() { return engine->store(); }
    platform::GameObject& offline() { return *engine->find("Buttons.intenet"); }
    platform::Button& restart() {
        return *engine->find("Buttons.intenet.button")->widgetAs<platform::Button>();
    }
    float timeScale() { return engine->time().timeScale; }
    bool logged(const std::string& text) {
        for (auto& l : engine->log().pending()) {
            if (l == text) return true;
        }
        return false;
    }
};

TEST(HealthTime, FirstRunWithNetworkKeepsTheGamesLivesAndArmsThePeriodFromTheNetworkTime) {
    LocalServer server;
    auto store = returning(4, 4);
    store->deleteKey("yeni");
    store->deleteKey("timer");
    store->setFloat("Achievement", 120);
    ClockGame g(server, std::move(store));

    g.frame();  // set-up: the probe is sent; the lives and the achievement are the game's
    EXPECT_EQ(g.store().getInt("Health"), 4);
    EXPECT_EQ(g.store().getInt("Healthmax"), 4);
    EXPECT_EQ(g.store().getFloat("Achievement"), 120.0f);
    EXPECT_EQ(g.store().getInt("yeni"), 1);
    EXPECT_EQ(g.state().health, 4);
    EXPECT_EQ(g.engine->find("HealthTime.healthT")->widgetAs<platform::Label>()->text, "4/4");

    g.frame();  // the probe answered: the world clock is asked
    g.frame();  // the network time came: the period is armed from the device clock
    EXPECT_EQ(server.probeHits, 1);
    EXPECT_EQ(server.clockHits, 1);
    EXPECT_EQ(g.lives().sSaat, "2026-12-23T12:00");
    EXPECT_EQ(g.timeScale(), 1.0f);
    EXPECT_FALSE(g.offline().shown);
    // Armed in memory: with every life there the period's keys wait for a life to go missing.
    const std::string armedAt = at(kStart, 3.0 / 60.0);
    EXPECT_EQ(g.state().periodStart().text(), armedAt);
    EXPECT_EQ(g.state().periodEnd().text(), at(armedAt, 60));
    EXPECT_EQ(g.store().getString("fT"), at(kStart, -30));
    for (const char* k : {"first", "end", "now"}) EXPECT_EQ(g.store().getFloat(k, -1), 0.0f) << k;

    // Armed with 60 s: a spent life starts the countdown from 00:60.
    g.engine->signal<events::RoundEnded>().emit({events::Outcome::wrong, 5, events::Answer::first, 0, 3});
    g.frame();
    EXPECT_EQ(g.state().health, 3);
    g.frame();
    EXPECT_EQ(g.engine->find("HealthTime.timerT")->widgetAs<platform::Label>()->text, "00:60");
    // It counts from the frame the life was spent in.
    EXPECT_NEAR(g.store().getFloat("timer"), 60.0f - 2.0f / 60.0f, 1e-4);
}

TEST(HealthTime, FirstRunWithoutNetworkPausesBehindTheOfflinePanelAndTheNextStartIsAReturningOne) {
    LocalServer server;
    auto store = returning(5, 5);
    store->deleteKey("yeni");
    auto g = std::make_unique<ClockGame>(server, std::move(store));
    g->net->on = false;

    g->frame(2);
    EXPECT_TRUE(g->offline().shown);
    EXPECT_EQ(g->timeScale(), 0.0f);
    EXPECT_EQ(g->store().getInt("yeni"), 1);
    EXPECT_EQ(server.probeHits, 0);

    // Still offline: the restart control stays dead; once the network is back it wakes within a second.
    g->frame(90);
    EXPECT_FALSE(g->restart().interactable);
    g->net->on = true;
    g->frame(61);
    EXPECT_TRUE(g->restart().interactable);
    EXPECT_EQ(g->timeScale(), 0.0f);  // paused until the player restarts

    g->store().setFloat("Achievement", 25);
    auto kept = copyOf(g->store());
    g.reset();
    ClockGame next(server, std::move(kept));
    next.frame(3);
    EXPECT_EQ(server.probeHits, 0);  // no probe: set-up is done
    EXPECT_EQ(next.store().getFloat("Achievement"), 25.0f);
    EXPECT_EQ(next.state().health, 5);
    EXPECT_FALSE(next.offline().shown);
    EXPECT_EQ(next.timeScale(), 1.0f);
}

// curl is opened with the first request: one that cannot be is told as no network is.
TEST(HealthTime, ANetworkLibraryThatCannotBeOpenedPausesBehindTheOfflinePanel) {
    LocalServer server;
    auto store = returning(5, 5);
    store->deleteKey("yeni");
    ClockGame g(server, std::move(store), kStart, false, "libcurl-not-installed.so.4");
    g.frame(3);
    EXPECT_TRUE(g.offline().shown);
    EXPECT_EQ(g.timeScale(), 0.0f);
    EXPECT_EQ(server.probeHits + server.clockHits, 0);
    EXPECT_EQ(g.state().health, 5);
}

struct WindowCase {
    const char* device;
    bool granted;
};

TEST(HealthTime, CountdownGrantsALifeOnlyWhenTheDeviceClockAgreesWithTheWorldClock) {
    const WindowCase cases[] = {
        {"2026-12-23 15:00:00", true},   // three hours ahead of UTC
        {"2026-12-23 08:59:31", true},   // three hours behind the served minute
        {"2026-12-23 12:00:00", false},  // at UTC
        {"2026-12-23 15:05:00", false},  // three hours ahead, clock moved by minutes
        {"2026-12-23 14:57:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        LocalServer server;
        ClockGame g(server, returning(2, 3, c.device), c.device);
        g.frame(64, 0.5);  // the 30 s left on the countdown run out, the world clock is asked
        EXPECT_EQ(server.clockHits, 1);
        EXPECT_EQ(g.state().health, c.granted ? 3 : 2);
        EXPECT_EQ(g.store().getInt("Health"), c.granted ? 3 : 2);
        EXPECT_EQ(g.timeScale(), 1.0f);
        if (c.granted) {
            EXPECT_FALSE(g.engine->find("HealthTime.timerT")->widgetAs<platform::Label>()->enabled);
        } else {
            // The fetch re-armed the countdown: the next ask comes a minute later.
            g.frame(100, 0.5);
            EXPECT_EQ(server.clockHits, 1);
            g.frame(24, 0.5);
            EXPECT_EQ(server.clockHits, 2);
            EXPECT_EQ(g.state().health, 2);
        }
    }
}

// The UTC minute a world clock gives while the device, three hours ahead, reads `device`.
std::string agreeingBody(const platform::DateTime& device, bool spaced) {
    const std::string t = device.addSeconds(-3 * 3600).text();  // "YYYY-MM-DD HH:MM:SS"
    const std::string minute = t.substr(0, 10) + "T" + t.substr(11, 5) + "Z";
    return spaced ? R"({ "currentDateTime": ")" + minute + R"(", "utcOffset": "00:00:00" })"
                  : worldClockBody(minute.substr(0, 16));
}

TEST(HealthTime, AFarOffWorldClockIsToldOnThePanelAndAskedAgainUntilASoundReplyRefills) {
    const char* farOff[] = {"0001-01-01T00:00", "9999-12-31T23:59", "2036-12-23T12:00"};  // ten years ahead
    for (const char* minute : farOff) {
        SCOPED_TRACE(minute);
        LocalServer server;
        server.serveClock(worldClockBody(minute));
        ClockGame g(server, returning(2, 3));
        g.frame(64, 0.5);  // the countdown runs out, the world clock is asked
        EXPECT_EQ(server.clockHits, 1);
        EXPECT_EQ(g.state().health, 2);
        EXPECT_TRUE(g.offline().shown);
        const auto& notice = g.engine->find("Buttons.intenet.text")->widgetAs<platform::Label>()->text;
        EXPECT_EQ(notice.rfind("Dünya saatinin zamanına güvenilemedi", 0), 0u) << notice;
        const auto* message = g.engine->find("Language.dilDegiskenleri[24]");
        ASSERT_NE(message, nullptr);
        EXPECT_FALSE(message->visible());  // not the "no connection" message: the network is there
        EXPECT_EQ(g.timeScale(), 1.0f);
        g.engine->findComponent<Language>()->eng();
        g.frame();
        EXPECT_EQ(notice.rfind("The world clock's time could not be trusted", 0), 0u) << notice;

        // Asked again at its next minute, still far off: still told, no life.
        g.frame(120, 0.5);
        EXPECT_EQ(server.clockHits, 2);
        EXPECT_EQ(g.state().health, 2);
        EXPECT_TRUE(g.offline().shown);

        // A sound reply at the minute after refills as usual and puts the panel away.
        for (int k = 0; k < 120; ++k) {
            server.serveClock(agreeingBody(g.clock->now(), false));
            g.frame(1, 0.5);
        }
        EXPECT_EQ(server.clockHits, 3);
        EXPECT_EQ(g.state().health, 3);
        EXPECT_FALSE(g.offline().shown);
        EXPECT_TRUE(message->shown);  // the panel's own message is back for a later offline spell
    }
}

TEST(HealthTime, LivesDueAtStartComeThroughTheWorldClock) {
    LocalServer server;
    // The period ended 150 s ago: the set-up asks the world clock straight away.
    ClockGame g(server, returning(1, 3, kStart, 210));
    g.frame(3);
    EXPECT_EQ(server.clockHits, 1);
    EXPECT_EQ(g.state().health, 3);  // three whole minutes due, capped at the maximum
    EXPECT_EQ(g.store().getString("fT"), at(kStart, 2.0 / 60.0));
}

TEST(HealthTime, ALongSessionGivesALifeAMinuteWithOneWorldClockRequestEach) {
    struct Case {
        const char* name;
        double dt;
        bool spaced;  // the reply's JSON with spaces around its colons
    };
    const Case cases[] = {
        {"60 frames a second", 1.0 / 60.0, false},
        {"4 frames a second", 0.25, false},
        {"spaced JSON", 0.25, true},
    };
    constexpr int kRefills = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalServer server;
        // One life of six; the countdown has 59 s left.
        ClockGame g(server, returning(1, 1 + kRefills, kStart, 1));
        int lowest = 1;
        int least = 0;
        int healthBefore = 1;
        bool fell = false;
        const int frames = static_cast<int>((kRefills * 60 + 10) / c.dt);
        for (int k = 0; k < frames; ++k) {
            server.serveClock(agreeingBody(g.clock->now(), c.spaced));
            g.frame(1, c.dt);
            least = std::min(least, g.lives().healthP);
            fell = fell || g.state().health < healthBefore;
            healthBefore = g.state().health;
            lowest = std::min(lowest, g.store().getInt("Health"));
            if (k == static_cast<int>(130 / c.dt)) {
                EXPECT_EQ(g.state().health, 3);  // two minutes in, two lives back
                EXPECT_EQ(server.clockHits, 2);
            }
        }
        EXPECT_EQ(g.state().health, 1 + kRefills);
        EXPECT_EQ(g.store().getInt("Health"), 1 + kRefills);
        EXPECT_EQ(server.clockHits, kRefills);
        EXPECT_GE(least, 0);
        EXPECT_FALSE(fell);
        EXPECT_GE(lowest, 1);
        EXPECT_TRUE(g.engine->findComponent<Buttons>()->baslaButton->interactable);
        EXPECT_FALSE(g.offline().shown);
    }
}

TEST(HealthTime, AWatchedVideoRefillsEveryControllerAndTheRefillStays) {
    LocalServer server;
    server.serveClock(worldClockBody("2026-12-23T12:00"));
    // The network clock's countdown runs out a second after the video's reward.
    ClockGame g(server, returning(1, 5, kStart, 58), kStart, true);
    g.frame();
    g.engine->findComponent<RewardedVideo>()->Reward();
    g.frame(10 * 60);
    EXPECT_EQ(g.store().getInt("Health"), 5);
    EXPECT_EQ(g.state().health, 5);
    EXPECT_EQ(g.state().health, 5);
}

TEST(HealthTime, AWorldClockReplyIsReadAsJsonOrElseCutAtTheMarker) {
    const std::string bodies[] = {
        worldClockBody("2026-12-23T12:00"),
        R"({ "currentDateTime" : "2026-12-23T12:00Z" })",
        "{\n  \"currentDateTime\":\n    \"2026-12-23T12:00:07.5Z\"\n}",
        R"(not JSON, but "currentDateTime":"2026-12-23T12:00Z" is in it)",
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        LocalServer server;
        server.serveClock(body);
        auto store = returning(5, 5);
        store->deleteKey("yeni");
        ClockGame g(server, std::move(store));
        g.frame(3);
        EXPECT_EQ(g.lives().sSaat, "2026-12-23T12:00");
        EXPECT_FALSE(g.offline().shown);
        EXPECT_EQ(g.timeScale(), 1.0f);
    }
}

TEST(HealthTime, AWorldClockReplyWithoutAUsableTimeIsTreatedAsNoReply) {
    const std::string bodies[] = {
        "",
        R"({"utcOffset":"00:00:00"})",
        R"({"currentDateTime":"2026-12-23T12:0)",
        R"({"currentDateTime":"not a date-time, really"})",
        R"({"currentDateTime":"2026-13-23T12:00Z"})",
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        LocalServer server;
        server.serveClock(body);
        auto store = returning(5, 5);
        store->deleteKey("yeni");
        ClockGame g(server, std::move(store));
        g.frame(3);
        EXPECT_EQ(server.clockHits, 1);
        EXPECT_TRUE(g.offline().shown);
        EXPECT_FALSE(g.restart().interactable);
        EXPECT_EQ(g.timeScale(), 0.0f);
        EXPECT_FALSE(g.store().hasKey("first"));  // never armed
    }
    // A server error is no reply either.
    LocalServer server;
    server.serveClock(worldClockBody("2026-12-23T12:00"), 500);
    auto store = returning(5, 5);
    store->deleteKey("yeni");
    ClockGame g(server, std::move(store));
    g.frame(3);
    EXPECT_TRUE(g.offline().shown);
    EXPECT_EQ(g.timeScale(), 0.0f);
}

TEST(HealthTime, PausedHoldsThePauseNoticeUntilCleared) {
    LocalServer server;
    ClockGame g(server, returning(3, 3));
    g.frame();
    EXPECT_FALSE(g.lives().paused);
    g.lives().paused = true;
    g.frame();
    EXPECT_TRUE(g.offline().shown);
    EXPECT_FALSE(g.restart().interactable);
    EXPECT_EQ(g.engine->find("Buttons.intenet.text")->widgetAs<platform::Label>()->text,
              "Oyunu duraklatmayınız !");
    EXPECT_EQ(g.timeScale(), 0.0f);
    g.engine->time().timeScale = 1;
    g.frame();
    EXPECT_EQ(g.timeScale(), 0.0f);
    g.lives().paused = false;
    g.engine->time().timeScale = 1;
    g.frame(3);
    EXPECT_EQ(g.timeScale(), 1.0f);
}

TEST(HealthTime, RestartControlReloadsTheSceneAndKeepsTheBanksAndTheStore) {
    LocalServer server;
    auto store = returning(5, 5);
    store->deleteKey("yeni");
    ClockGame g(server, std::move(store));
    g.net->on = false;
    g.frame(2);
    ASSERT_TRUE(g.offline().shown);
    g.net->on = true;
    g.frame(61);
    ASSERT_TRUE(g.restart().interactable);

    const auto bank = Database::sorus.size();
    g.store().setInt("kept", 7);
    HealthTime* before = &g.lives();
    before->realTemp = 999;
    g.engine->click(g.restart());  // the reload happens when the click is over
    g.frame();
    g.dropMainLives();
    g.frame();
    EXPECT_EQ(g.lives().realTemp, 0.0f);  // a new controller, set up afresh
    EXPECT_EQ(Database::sorus.size(), bank);
    EXPECT_GT(bank, 0u);
    EXPECT_EQ(g.store().getInt("kept"), 7);
    EXPECT_EQ(g.store().getInt("yeni"), 1);
    EXPECT_FALSE(g.offline().shown);
    EXPECT_EQ(g.timeScale(), 1.0f);
}

bool overlaps(const platform::GameObject& a, const platform::GameObject& b) {
    return std::abs(a.worldX() - b.worldX()) * 2 < a.rect.width + b.rect.width &&
           std::abs(a.worldY() - b.worldY()) * 2 < a.rect.height + b.rect.height;
}

TEST(HealthTime, TheOfflinePanelSaysWhatIsWrongInBothLanguagesAndTheLabelsKeepOffTheQuestion) {
    LocalServer server;
    auto store = returning(5, 5);
    store->deleteKey("yeni");
    ClockGame g(server, std::move(store));
    g.net->on = false;
    g.frame(2);
    ASSERT_TRUE(g.offline().shown);
    auto text = [&](int k) {
        const auto* o = g.engine->find("Language.dilDegiskenleri[" + std::to_string(k) + "]");
        EXPECT_TRUE(o && o->visible()) << k;
        return o ? o->widgetAs<platform::Label>()->text : std::string();
    };
    EXPECT_EQ(text(24).rfind("Bağlantı yok", 0), 0u) << text(24);
    EXPECT_EQ(text(25), "Tekrar dene");
    g.engine->findComponent<Language>()->eng();
    g.frame();
    EXPECT_EQ(text(24).rfind("No connection", 0), 0u) << text(24);
    EXPECT_EQ(text(25), "Try again");

    const auto& question = *g.engine->find("Soru.hadisT");
    for (const char* name : {"HealthTime.healthT", "HealthTime.timerT", "HealthTime.eksi"}) {
        const auto& label = *g.engine->find(name);
        EXPECT_GT(label.rect.width * label.rect.height, 0) << name << " has a place of its own";
        EXPECT_FALSE(overlaps(label, question)) << name;
    }
}

// The confirmed reset starts the game over for every lives controller carried: the progress is
// gone, the first run shows again, and every controller shows the new game's full lives.
TEST(HealthTime, TheResetConfirmationWipesThroughEveryLivesController) {
    LocalServer server;
    auto store = returning(1, 3);
    store->setInt("Health", 2);
    store->setInt("Healthmax", 7);
    store->setFloat("Achievement", 700);
    store->setInt("Level", 3);
    store->setInt("statRightTr", 4);
    ClockGame g(server, std::move(store), kStart, true);
    g.frame();
    auto click = [&](const char* name) {
        g.engine->click(*g.engine->find(name)->widgetAs<platform::Button>());
    };
    click("reset");
    click("resetYes");
    EXPECT_TRUE(g.logged("silindi"));
    g.frame(3);
    const auto& s = g.store();
    EXPECT_EQ(s.getInt("yeni1"), 0);
    EXPECT_EQ(s.getFloat("Achievement", -1), 0.0f);
    EXPECT_EQ(s.getInt("Level"), 1);
    EXPECT_FALSE(s.hasKey("statRightTr"));
    EXPECT_TRUE(g.engine->find("Buttons.lang")->shown);
    EXPECT_EQ(g.state().healthMax, 5);
    EXPECT_EQ(g.state().health, 5);
    EXPECT_EQ(s.getInt("Health"), 5);
    EXPECT_EQ(g.engine->find("dateHealth.healthT")->widgetAs<platform::Label>()->text, "5/5");
    EXPECT_EQ(g.engine->find("HealthTime.healthT")->widgetAs<platform::Label>()->text, "5/5");
}

TEST(HealthTime, DeleteallWipesTheStoreAndSaysSo) {
    LocalServer server;
    ClockGame g(server, returning(3, 3));
    g.frame();
    g.lives().Deleteall();
    EXPECT_FALSE(g.store().hasKey("yeni1"));
    EXPECT_FALSE(g.store().hasKey("Health"));
    EXPECT_TRUE(g.logged("silindi"));
}

}  // namespace
