// The real game binary with the network-clock lives controller, against a world-clock server in
// this test process: a life comes back after the countdown only when the device clock agrees.
#include <gtest/gtest.h>

#include <string>

#include "DriverRun.h"
#include "services/http_local_server.h"

namespace {

// A returning player with two lives of three, whose refill period ends 45 s after the start and
// whose countdown was running when the game closed.
std::string seeded(const std::string& periodBegin, const std::string& periodEnd) {
    return "store yeni1 1\n"
           "store yeni 1\n"
           "store Health 2\n"
           "store Healthmax 3\n"
           "store fT \"" +
           periodBegin +
           "\"\n"
           "store eT \"" +
           periodEnd +
           "\"\n"
           "store timer 45.0\n"
           "restart\n";
}

std::string options(const LocalServer& server, const std::string& clock) {
    return "--clock \"" + clock + "\" --seed 1 --with-network-clock --world-clock-url " +
           server.url("/api/json/utc/now") + " --probe-url " + server.url("/probe");
}

struct Outcome {
    int health = -1;
    bool askedTheClock = false;
    bool grantLogged = false;
};

Outcome play(const std::string& clock, const std::string& periodBegin, const std::string& periodEnd,
             LocalServer& server) {
    TempDir data;
    auto run = runDriver(seeded(periodBegin, periodEnd) + "frame 100 0.5\ndump\n", data.path,
                         options(server, clock));
    EXPECT_EQ(run.status, 0) << run.stderrText;
    auto dumps = run.dumps();
    Outcome o;
    if (dumps.empty()) return o;
    const auto& d = dumps.back();
    o.health = d["components"]["HealthTime"]["health"].get<int>();
    for (auto& h : d["http"]) {
        if (h["url"] == server.url("/api/json/utc/now") && h["status"] == 200) o.askedTheClock = true;
    }
    for (auto& l : d["log"]) {
        const std::string line = l.get<std::string>();
        if (line.size() > 5 && line.substr(line.size() - 5) == "he: 1") o.grantLogged = true;
    }
    return o;
}

TEST(NetworkClockGame, GrantsALifeAfterTheCountdownWhenTheDeviceIsThreeHoursAheadOfUtc) {
    LocalServer server;
    server.serveClock(worldClockBody("2026-12-23T12:00"));
    auto o = play("2026-12-23 15:00:00", "2026-12-23 14:59:45", "2026-12-23 15:00:45", server);
    EXPECT_TRUE(o.askedTheClock);
    EXPECT_EQ(o.health, 3);
    EXPECT_TRUE(o.grantLogged);
    EXPECT_EQ(server.probeHits, 0);  // a returning player is not probed
}

TEST(NetworkClockGame, GrantsNothingWhenTheDeviceClockIsAtUtc) {
    LocalServer server;
    server.serveClock(worldClockBody("2026-12-23T12:00"));
    auto o = play("2026-12-23 12:00:00", "2026-12-23 11:59:45", "2026-12-23 12:00:45", server);
    EXPECT_TRUE(o.askedTheClock);
    EXPECT_EQ(o.health, 2);
}

TEST(NetworkClockGame, FirstRunWithoutTheNetworkPausesBehindTheOfflinePanel) {
    LocalServer server;
    TempDir data;
    auto run =
        runDriver("net off\nframe 3\ndump\nnet on\nframe 70\nclick Buttons.intenet.button\nframe 3\ndump\n",
                  data.path, options(server, "2026-12-23 15:00:00"));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["time_scale"], 0.0);
    EXPECT_TRUE(dumps[0]["objects"]["Buttons.intenet"]["shown"].get<bool>());
    EXPECT_EQ(dumps[0]["store"]["yeni"], 1);
    // Back online, the panel's control restarts the game, which runs again.
    EXPECT_EQ(dumps[1]["time_scale"], 1.0);
    EXPECT_FALSE(dumps[1]["objects"]["Buttons.intenet"]["shown"].get<bool>());
    for (auto& l : run.lines) EXPECT_FALSE(l.contains("ignored")) << l.dump();
}

TEST(FrameClockGame, TheEveryFrameLineStaysOffStderrUnlessAskedFor) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "--log" : "no --log");
        TempDir data;
        auto run = runDriver("frame 3\ndump\n", data.path,
                             std::string("--clock \"2026-12-23 15:00:00\" --seed 1 --with-frame-clock") +
                                 (asked ? " --log" : ""));
        ASSERT_EQ(run.status, 0) << run.stderrText;
        auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 1u);
        int kept = 0;
        for (auto& l : dumps[0]["log"]) kept += l.get<std::string>().rfind("a:  ", 0) == 0;
        EXPECT_EQ(kept, 3);  // the dump has every one of them
        EXPECT_EQ(run.stderrText.find("a:  ") != std::string::npos, asked) << run.stderrText;
    }
}

}  // namespace
