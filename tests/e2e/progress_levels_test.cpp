// Climbing two levels and dropping back through the real headless binary: every state is
// seeded in the store, the game restarted on it, and the store checked after the frame.
#include <gtest/gtest.h>

#include "DriverRun.h"
#include "language/InterfaceTexts.h"

namespace {

struct Step {
    const char* seed;  // store commands before the restart
    std::int32_t level;
    float min, max;
    std::int32_t healthmax;
    bool panel;
    const char* message;  // the level panel's text, when it opens
};

TEST(ProgressLevels, ClimbToThreeAndDropBack) {
    const Step steps[] = {
        {"store skor 100.0\n", 2, -25, 150, 6, true, "Tebrikler! Seviye atladın."},
        {"", 2, -25, 150, 6, false, nullptr},  // a plain restart keeps everything
        {"store skor 162.5\n", 3, -50, 200, 7, true, "Tebrikler! Seviye atladın."},
        {"store skor -50.0\n", 2, -25, 150, 6, true, "Bir seviye düştün."},
        {"store skor -30.0\n", 1, 0, 100, 5, true, "Bir seviye düştün."},
        {"store skor -15.0\n", 1, 0, 100, 5, false, nullptr},  // the floor: nothing opens
    };
    ASSERT_EQ(texts::turkish()[texts::kLevelUp], steps[0].message);
    ASSERT_EQ(texts::turkish()[texts::kLevelDown], steps[3].message);

    std::string script = "store yeni1 1\nstore Health 5\nstore Healthmax 5\n";
    for (const auto& s : steps) script += std::string(s.seed) + "restart\nframe\ndump\nframe\ndump\n";
    TempDir data;
    const auto run = runDriver(script, data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2 * std::size(steps));

    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const auto& want = steps[i];
        for (std::size_t f = 0; f < 2; ++f) {  // the change's frame, and the one after it
            SCOPED_TRACE("step " + std::to_string(i) + " frame " + std::to_string(f));
            const auto& d = dumps[2 * i + f];
            const auto& store = d["store"];
            EXPECT_EQ(store["Level"], want.level);
            EXPECT_EQ(store["skor"].get<double>(), 0.0);
            EXPECT_EQ(store["min"].get<double>(), want.min);
            EXPECT_EQ(store["max"].get<double>(), want.max);
            EXPECT_EQ(store["Healthmax"], want.healthmax);
            EXPECT_EQ(store["Achiv"].get<double>(), 50.0);
            EXPECT_EQ(d["sliders"]["Score.slider"]["min"].get<double>(), want.min);
            EXPECT_EQ(d["objects"]["Buttons.levelUp"]["shown"], want.panel);
            if (want.message) {
                EXPECT_EQ(d["labels"]["Score.levelUpT"]["text"], want.message);
            }
        }
    }
}

bool has(const nlohmann::json& list, const std::string& what) {
    for (const auto& e : list)
        if ((e.is_string() && e == what) || (e.is_object() && e.value("call", "") == what)) return true;
    return false;
}

// As the dump tells it: the answer that moves the level leaves its result card up, the panel
// waiting; the tap on opens it, its medium rectangle a second after that click; the question
// started after its close reads its whole countdown before its first frame.
TEST(ProgressLevels, TheLevelPanelComesAtTheTapOnAfterTheResult) {
    const std::string seed =
        "store yeni1 1\nstore Health 5\nstore Healthmax 5\nstore skor 99.5\nrestart\n"
        "frame 2\nclick Buttons.baslaButton\nframe 2\n";
    TempDir probe;
    const auto first = runDriver(seed + "dump\n", probe.path);
    ASSERT_FALSE(first.dumps().empty()) << first.stderrText;
    const bool second = first.dumps().back()["components"]["Soru"]["sahih"].get<bool>();
    TempDir data;
    const auto run =
        runDriver(seed + (second ? "click Buttons.tr\n" : "click Buttons.fa\n") +
                      "frame\ndump\nframe 120\ndump\n"
                      "click Buttons.yeniSoruButton\nframe 50\ndump\nframe 15\ndump\n"
                      "click Buttons.closeLevel\nframe\nclick Buttons.baslaButton\ndump\nframe\ndump\n",
                  data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 6u);
    for (std::size_t i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d[i]["store"]["Level"], 2);
        EXPECT_TRUE(d[i]["objects"]["Buttons.panel"]["shown"].get<bool>());
        EXPECT_FALSE(d[i]["objects"]["Buttons.levelUp"]["shown"].get<bool>());
        EXPECT_TRUE(d[i]["components"]["LevelPanel"]["waiting"].get<bool>());
    }
    EXPECT_TRUE(d[0]["labels"]["Score.popScoreT"]["enabled"].get<bool>());
    EXPECT_FALSE(has(d[0]["sounds"], "levelup"));

    EXPECT_TRUE(d[2]["objects"]["Buttons.levelUp"]["shown"].get<bool>());
    EXPECT_FALSE(d[2]["objects"]["Buttons.panel"]["shown"].get<bool>());
    EXPECT_EQ(d[2]["labels"]["LevelPanel.levelT"]["text"], "Seviye 2");
    EXPECT_TRUE(has(d[2]["sounds"], "levelup"));
    EXPECT_FALSE(has(d[2]["ads"], "mediumRectangle.show")) << "not within a second of the tap";
    EXPECT_TRUE(has(d[3]["ads"], "mediumRectangle.show"));

    for (std::size_t i : {4, 5}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(d[i]["objects"]["Buttons.timer"]["shown"].get<bool>());
        EXPECT_EQ(d[i]["labels"]["Timer.timerT"]["text"], "25,0");
    }
}

TEST(ProgressLevels, ResetStartsOverAsOnAFirstRun) {
    TempDir data;
    const auto run = runDriver(
        "store yeni1 1\nstore Health 5\nstore Healthmax 5\nstore Level 3\nstore max 200.0\nstore min -50.0\n"
        "store Achievement 800.0\nstore listF 1\nstore listF0 7\nrestart\nframe\ndump\n"
        "click resetYes\nclick reset\nclick resetYes\nframe\ndump\nrestart\nframe\ndump\n",
        data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["images"]["Ranks.rankImage"]["sprite"], "gold");
    ASSERT_EQ(run.lines[1]["ignored"], "resetYes");  // the confirmation is not open yet

    for (std::size_t i = 1; i < 3; ++i) {
        const auto& d = dumps[i];
        EXPECT_EQ(d["store"]["Level"], 1);
        EXPECT_EQ(d["store"]["max"].get<double>(), 100.0);
        EXPECT_EQ(d["store"]["Achievement"].get<double>(), 0.0);
        EXPECT_EQ(d["images"]["Ranks.rankImage"]["sprite"], "bronze");
        EXPECT_TRUE(d["objects"]["Buttons.lang"]["shown"].get<bool>());
        // The round is made anew by the reload: no wrong answer of the old game in memory.
        EXPECT_TRUE(d["components"]["Soru"]["listFalse"].empty()) << d["components"]["Soru"];
    }
    EXPECT_EQ(dumps[0]["components"]["Soru"]["listFalse"], nlohmann::json::array({7}));
    const auto& log = dumps[1]["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), "silindi"), log.end());
}

}  // namespace
