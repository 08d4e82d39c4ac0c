// The quiz through the real headless game: a question on screen, an answer worth the seconds
// left, and a wrong answer asked again, across a restart, before a new pass.
#include <gtest/gtest.h>

#include <string>

#include "DriverRun.h"

namespace {

// A returning player with full lives whose pass holds only position 0, with room on the level
// bar for the score to move either way.
const std::string kSeed = R"(store yeni1 1
store Health 5
store Healthmax 5
store fT "2026-12-23 15:00:00"
store eT "2026-12-23 15:01:00"
store list 1
store list0 0
store listF 0
store skor 50.0
store Achievement 50.0
store min -100.0
store max 200.0
restart
frame 2
)";

TEST(QuizDriver, AskScoreByTheSecondsLeftAndAskAgainBeforeANewPass) {
    // Which button is right for position 0 is the bank's business: ask the game first.
    TempDir probeDir;
    auto probe = runDriver(kSeed + "click Buttons.baslaButton\ndump\n", probeDir.path);
    ASSERT_EQ(probe.status, 0) << probe.stderrText;
    const auto probed = probe.dumps();
    ASSERT_EQ(probed.size(), 1u);
    const bool sahih = probed[0]["components"]["Soru"]["sahih"];
    const std::string wrong = sahih ? "Buttons.fa" : "Buttons.tr";
    const std::string right = sahih ? "Buttons.tr" : "Buttons.fa";

    TempDir dir;
    const std::string script = kSeed + "click Buttons.baslaButton\ndump\n" + "frame 50 0.1\ndump\n" +
                               "click " + wrong + "\nframe 1 0.1\ndump\n" + "restart\nframe 2\ndump\n" +
                               "click Buttons.baslaButton\ndump\n" + "frame 10 0.1\nclick " + right +
                               "\nframe 1 0.1\ndump\n" + "click Buttons.yeniSoruButton\ndump\n";
    auto run = runDriver(script, dir.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 7u) << run.stderrText;

    // The question is on screen, with the countdown running.
    const std::string question = d[0]["labels"]["Soru.hadisT"]["text"];
    EXPECT_FALSE(question.empty());
    EXPECT_EQ(question, d[0]["components"]["Soru"]["hadis"]);
    EXPECT_EQ(d[0]["components"]["Soru"]["i"], 0);
    EXPECT_TRUE(d[0]["objects"]["Buttons.timer"]["shown"]);
    EXPECT_FALSE(d[0]["objects"]["Buttons.ilkPanel"]["shown"]);

    // Five seconds later about twenty are left; the wrong answer costs exactly those.
    EXPECT_EQ(d[1]["labels"]["Timer.timerT"]["text"], "20,0");  // Turkish: a decimal comma
    const float left = d[1]["components"]["Timer"]["currentTime"];
    EXPECT_NEAR(d[2]["store"]["Achievement"].get<float>(), 50.0f - left, 1e-3);
    EXPECT_NEAR(d[2]["store"]["skor"].get<float>(), 50.0f - left, 1e-3);
    EXPECT_EQ(d[2]["components"]["Soru"]["list"], nlohmann::json::array());
    EXPECT_EQ(d[2]["components"]["Soru"]["listFalse"], nlohmann::json::array({0}));
    EXPECT_TRUE(d[2]["objects"]["Buttons.panel"]["shown"]);
    EXPECT_FALSE(d[2]["objects"]["Buttons.timer"]["shown"]);

    // The pools survive the restart, and the wrong answer comes back first.
    EXPECT_EQ(d[3]["components"]["Soru"]["list"], nlohmann::json::array());
    EXPECT_EQ(d[3]["components"]["Soru"]["listFalse"], nlohmann::json::array({0}));
    EXPECT_EQ(d[4]["labels"]["Soru.hadisT"]["text"], question);
    EXPECT_EQ(d[4]["components"]["Soru"]["list"], nlohmann::json::array({0}));
    EXPECT_EQ(d[4]["components"]["Soru"]["listFalse"], nlohmann::json::array());
    EXPECT_EQ(d[4]["store"]["listF"], 0);

    // Answered right: both pools are dry, and the next question opens a new pass.
    EXPECT_EQ(d[5]["store"]["list"], 0);
    EXPECT_EQ(d[5]["store"]["listF"], 0);
    const auto& pass = d[6]["components"]["Soru"]["list"];
    ASSERT_GE(pass.size(), 1u);
    for (std::size_t k = 0; k < pass.size(); ++k) EXPECT_EQ(pass[k], static_cast<int>(k));
    EXPECT_EQ(d[6]["store"]["list"], static_cast<int>(pass.size()));
    EXPECT_EQ(d[6]["components"]["Timer"]["currentTime"], 25.0);
    EXPECT_FALSE(d[6]["labels"]["Soru.hadisT"]["text"].get<std::string>().empty());
}

}  // namespace
