// Lives as a player meets them in the real binary: a wrong answer costs a life and shows the
// minus, a minute gives it back, and lives spent before closing the app come back while it is
// closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverRun.h"
#include "services/http_local_server.h"

namespace {

// The opening of a fresh install: the language panel ends the first run, the player looks around
// for a second (long enough for the first refill period to be written), then the first question.
const std::string kOpening =
    "frame 1\n"
    "click langEn\n"
    "frame 70\n"
    "click Buttons.baslaButton\n"
    "frame 1\n";

// The seed fixes every draw, so a run of the same script up to a question shows which answer is
// right; the wrong one is the other button ("tr" is right exactly when Soru.sahih is true).
std::string wrongAnswerAfter(const std::string& script,
                             const std::string& options = "--clock \"2026-12-23 15:00:00\" --seed 1") {
    TempDir dir;
    auto run = runDriver(script + "dump\n", dir.path, options);
    auto dumps = run.dumps();
    if (dumps.empty()) return {};
    const auto& soru = dumps.back()["components"]["Soru"];
    if (!soru.contains("sahih")) return {};
    return soru["sahih"].get<bool>() ? "Buttons.fa" : "Buttons.tr";
}

// The start button or the new-question button, whichever the player can reach after `script`
// (a level change closes the result panel and opens the start panel).
std::string nextQuestionButton(const std::string& script) {
    TempDir dir;
    auto dumps = runDriver(script + "dump\n", dir.path).dumps();
    if (dumps.empty()) return {};
    const auto& objects = dumps.back()["objects"];
    for (const char* name : {"Buttons.yeniSoruButton", "Buttons.baslaButton"}) {
        if (objects.contains(name) && objects[name]["visible"].get<bool>()) return name;
    }
    return {};
}

int health(const nlohmann::json& dump) {
    return dump["store"]["Health"].get<int>();
}

TEST(LivesEndToEnd, AWrongAnswerCostsALifeThatTheClockGivesBackAlsoWhileClosed) {
    std::string script = kOpening;
    const std::string first = wrongAnswerAfter(script);
    ASSERT_FALSE(first.empty()) << "no question on show after the start button";
    script += "click " + first + "\nframe 2\ndump\n";  // dump 0: 4/5, minus shown
    script += "frame 70\ndump\n";                      // dump 1: minus gone
    script += "wait 60\nframe 2\ndump\n";              // dump 2: 5/5 again
    // Three more wrong answers, then the app is closed for 148 s: with the two seconds the answers
    // took, 30 s of a period are carried.
    for (int k = 0; k < 3; ++k) {
        const std::string next = nextQuestionButton(script);
        ASSERT_FALSE(next.empty()) << "no way to a next question";
        script += "click " + next + "\nframe 1\n";
        const std::string wrong = wrongAnswerAfter(script);
        ASSERT_FALSE(wrong.empty());
        // Long enough for the flash over the chosen answer to pass: it covers the next button.
        script += "click " + wrong + "\nframe 40\n";
    }
    script += "dump\n";                        // dump 3: 2/5
    script += "restart 148\nframe 1\ndump\n";  // dump 4: 4/5, 30 s carried
    // The period after the restart is 60 s less the carry, a little under 30 s.
    script += "frame 1620\ndump\n";  // dump 5: 27 s later, still 4/5
    script += "frame 240\ndump\n";   // dump 6: the carried period ended

    TempDir dir;
    auto run = runDriver(script, dir.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 7u) << run.stderrText;

    EXPECT_EQ(health(dumps[0]), 4);
    EXPECT_EQ(dumps[0]["labels"]["dateHealth.healthT"]["text"], "4/5");
    EXPECT_TRUE(dumps[0]["objects"]["dateHealth.eksi"]["visible"].get<bool>());
    EXPECT_TRUE(dumps[0]["labels"]["dateHealth.timerT"]["enabled"].get<bool>());
    // The period was re-armed less than a second before the answer.
    const std::string countdown = dumps[0]["labels"]["dateHealth.timerT"]["text"];
    EXPECT_TRUE(countdown == "00:59" || countdown == "00:58") << countdown;
    EXPECT_FALSE(dumps[1]["objects"]["dateHealth.eksi"]["shown"].get<bool>());

    EXPECT_EQ(health(dumps[2]), 5);
    EXPECT_EQ(dumps[2]["labels"]["dateHealth.healthT"]["text"], "5/5");

    EXPECT_EQ(health(dumps[3]), 2);
    EXPECT_EQ(dumps[3]["store"]["yeni1"], 1);

    EXPECT_EQ(health(dumps[4]), 4);
    const float carry = dumps[4]["components"]["dateHealth"]["timerE"].get<float>();
    EXPECT_GE(carry, 30.0f);
    EXPECT_LT(carry, 32.0f);
    EXPECT_TRUE(dumps[4]["buttons"]["Buttons.yeniSoruButton"]["interactable"].get<bool>());

    EXPECT_EQ(health(dumps[5]), 4);
    EXPECT_EQ(health(dumps[6]), 5);
}

// With every life there the period starts afresh each second in memory, and is written at quit.
TEST(LivesEndToEnd, AFreshInstallWritesThePeriodOfItsLastSecondAtQuit) {
    TempDir dir;
    auto run = runDriver("frame 1\ndump\nframe 70\ndump\nrestart 0\ndump\n", dir.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(health(dumps[0]), 5);
    EXPECT_EQ(dumps[0]["store"]["Healthmax"], 5);
    EXPECT_TRUE(dumps[0]["objects"]["Buttons.lang"]["shown"].get<bool>());
    EXPECT_TRUE(dumps[0]["objects"]["Buttons.tutorial"]["shown"].get<bool>());
    EXPECT_FALSE(dumps[0]["store"].contains("fT"));
    EXPECT_FALSE(dumps[1]["store"].contains("fT"));
    EXPECT_EQ(dumps[2]["store"]["fT"], "2026-12-23 15:00:01");
    EXPECT_EQ(dumps[2]["store"]["eT"], "2026-12-23 15:01:01");
    EXPECT_EQ(dumps[2]["store"]["dN"], "2026-12-23 15:00:01");
}

// One wrong answer costs one life of the one count, whichever lives controllers are carried:
// every carried controller shows that count, and at none the count stays at zero and the next
// question stays closed.
TEST(LivesEndToEnd, AWrongAnswerCostsOneLifeWhateverTheControllersCarried) {
    LocalServer server;  // a world clock that agrees with the device, three hours ahead of UTC
    const std::string network = " --with-network-clock --world-clock-url " + server.url("/api/json/utc/now") +
                                " --probe-url " + server.url("/probe");
    const std::string frameClock = " --with-frame-clock";
    struct Row {
        const char* name;
        std::string options;
        std::vector<const char*> controllers;
        int lives, after;
    };
    const Row rows[] = {
        {"main clock", "", {"dateHealth"}, 5, 4},
        {"network clock", network, {"dateHealth", "HealthTime"}, 5, 4},
        {"frame clock", frameClock, {"dateHealth", "FrameHealthTime"}, 5, 4},
        {"all three", network + frameClock, {"dateHealth", "HealthTime", "FrameHealthTime"}, 5, 4},
        {"all three, the last life",
         network + frameClock,
         {"dateHealth", "HealthTime", "FrameHealthTime"},
         1,
         0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string options = "--clock \"2026-12-23 15:00:00\" --seed 1" + row.options;
        std::string script = "store yeni1 1\nstore yeni 1\nstore Health " + std::to_string(row.lives) +
                             "\nstore Healthmax 5\nstore fT \"2026-12-23 15:00:00\"\n"
                             "store eT \"2026-12-23 15:01:00\"\nrestart\nframe 70\n"
                             "click Buttons.baslaButton\nframe 1\n";
        const std::string wrong = wrongAnswerAfter(script, options);
        ASSERT_FALSE(wrong.empty());
        script += "click " + wrong + "\nframe 2\ndump\nframe 40\ndump\n";

        TempDir dir;
        auto run = runDriver(script, dir.path, options);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        auto dumps = run.dumps();
        ASSERT_EQ(dumps.size(), 2u) << run.stderrText;
        for (const auto& d : dumps) {
            EXPECT_EQ(health(d), row.after);
            for (const std::string c : row.controllers) {
                EXPECT_EQ(d["components"][c]["health"], row.after) << c;
                EXPECT_EQ(d["labels"][c + ".healthT"]["text"], std::to_string(row.after) + "/5") << c;
            }
        }
        EXPECT_EQ(dumps[1]["buttons"]["Buttons.yeniSoruButton"]["interactable"].get<bool>(), row.after > 0);
    }
}

}  // namespace
