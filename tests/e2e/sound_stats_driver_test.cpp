// The sound switch and the statistics through the real program: both outlive a restart, and the
// dump says which sounds each step started.
#include <gtest/gtest.h>

#include "DriverRun.h"

namespace {

TEST(SoundAndStatsDriver, MuteAndFiguresOutliveARestart) {
    TempDir data;
    auto run = runDriver(
        "frame\nclick langEn\nframe 70\n"
        "click Buttons.baslaButton\nframe 1600\ndump\n"  // a time-out
        "click soundToggle\nframe\ndump\n"
        "restart 5\nframe\nclick Buttons.baslaButton\nframe 1600\ndump\n"
        "click soundToggle\nframe\ndump\n",
        data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 4u);
    auto sounds = [](const nlohmann::json& dump) { return dump["sounds"].get<std::vector<std::string>>(); };
    // The language choice's press, then the start's, the last five seconds and the time-out.
    EXPECT_EQ(sounds(d[0]), (std::vector<std::string>{"button", "button", "tick", "tick", "tick", "tick",
                                                      "tick", "timeout"}));
    EXPECT_EQ(d[0]["store"]["statTimeoutEn"], 1);
    EXPECT_EQ(sounds(d[1]), std::vector<std::string>{}) << "muting is silent";
    EXPECT_EQ(d[1]["store"]["ses"], 0);

    // After the restart: still muted, and the second time-out adds to the first.
    EXPECT_EQ(d[2]["components"]["Sound"]["ses"], 0);
    EXPECT_EQ(sounds(d[2]), std::vector<std::string>{});
    EXPECT_EQ(d[2]["components"]["Stats"]["timeouts"], 2);
    EXPECT_EQ(d[2]["components"]["Stats"]["last"], nlohmann::json::array({0.0, 0.0}));
    // Sound back on: the switch's own press is the first thing heard.
    EXPECT_EQ(sounds(d[3]), std::vector<std::string>{"button"});
    EXPECT_EQ(d[3]["store"]["ses"], 1);
}

}  // namespace
