// The headless driver as another program meets it: commands, errors, and `restart` starting a
// new process on the same data folder with the clock where it was.
#include <gtest/gtest.h>

#include "DriverRun.h"

namespace {

TEST(HeadlessDriver, RestartStartsANewProcessThatGoesOnWhereTheOldOneStopped) {
    TempDir data;
    // A score is progress: with no first-run mark the next start would take the save for a
    // damaged one and say so.
    auto run = runDriver(
        "frame 3\n"
        "store yeni1 1\n"
        "store skor 12.5\n"
        "store marker \"a \\\"quoted\\\" text\"\n"
        "store count 7\n"
        "dump\n"
        "restart 150\n"
        "dump\n"
        "frame 2 0.5\n"
        "dump\n",
        data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText, "") << "a normal restart says nothing";
    auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["frame"], 3);
    EXPECT_EQ(dumps[0]["clock"], "2026-12-23 15:00:00.050");
    // The new process starts at frame 0, 150 s later on the device clock, with the store kept.
    EXPECT_EQ(dumps[1]["frame"], 0);
    EXPECT_EQ(dumps[1]["clock"], "2026-12-23 15:02:30.050");
    EXPECT_EQ(dumps[1]["store"]["skor"], 12.5);
    EXPECT_EQ(dumps[1]["store"]["marker"], "a \"quoted\" text");
    EXPECT_TRUE(dumps[1]["store"]["count"].is_number_integer());
    EXPECT_EQ(dumps[2]["frame"], 2);
    EXPECT_EQ(dumps[2]["clock"], "2026-12-23 15:02:31.050");
    EXPECT_EQ(dumps[2]["real_time"], 1.0);
}

TEST(HeadlessDriver, ChangesTheClockAloneOrWithRealTime) {
    TempDir data;
    auto run = runDriver("wait 10\nclock -3600\ntimescale 0\nframe 1 1\ndump\n", data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto d = run.dumps().at(0);
    EXPECT_EQ(d["clock"], "2026-12-23 14:00:11.000");
    EXPECT_EQ(d["real_time"], 11.0);
    EXPECT_EQ(d["time_scale"], 0.0);
}

TEST(HeadlessDriver, StopsAtABadLineNamingIt) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"frame\nfly away\n", "script:2: unknown command fly"},
        {"frame x\n", "script:1: frame: N must be"},
        {"# comment\n\nwait\n", "script:3: wait: missing argument"},
        {"store skor\n", "script:1: store: missing argument"},
        {"store skor 1.2.3\n", "script:1: store: VALUE"},
        {"click nobody\n", "script:1: click: no object named nobody"},
        {"net maybe\n", "script:1: net: say on or off"},
        {"frame\nrestart\nbogus\n", "script:3: unknown command bogus"},
    };
    for (const auto& c : cases) {
        TempDir data;
        auto run = runDriver(c.script, data.path);
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_NE(run.stderrText.find(c.message), std::string::npos)
            << c.script << " said: " << run.stderrText;
    }
}

TEST(HeadlessDriver, ReadsStandardInputWithNoScriptOption) {
    TempDir data;
    const std::string cmd = "printf 'frame\\ndump\\n' | " + std::string(QUIZ_BINARY) +
                            " --headless --data-dir \"" + data.path.string() + "\" 2>&1";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string all;
    char buf[65536];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;) all.append(buf, n);
    EXPECT_EQ(WEXITSTATUS(pclose(out)), 0) << all;
    EXPECT_EQ(nlohmann::json::parse(all, nullptr, false)["frame"], 1) << all.substr(0, 300);
}

TEST(HeadlessDriver, AHugeBadLineIsQuotedInShort) {
    TempDir data;
    auto run = runDriver(std::string(10'000'000, 'x') + "\n", data.path);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.stderrText.rfind("script:1: unknown command xxx", 0), 0u) << run.stderrText.substr(0, 300);
    EXPECT_LT(run.stderrText.size(), 1000u);
}

TEST(HeadlessDriver, AScreenshotItCannotWriteStopsWithTheReason) {
    TempDir data;
    for (const char* how : {"script", "option"}) {
        const bool option = std::string(how) == "option";
        auto run = runDriver(option ? "frame\n" : "frame\nscreenshot /no/such/folder/shot.png\n", data.path,
                             option ? "--screenshot /no/such/folder/shot.png" : "");
        EXPECT_EQ(run.status, 2) << how;
        EXPECT_NE(run.stderrText.find("cannot write /no/such/folder/shot.png"), std::string::npos)
            << how << ": " << run.stderrText;
    }
}

TEST(HeadlessDriver, RejectsAClockItCannotRead) {
    TempDir data;
    auto run = runDriver("dump\n", data.path, "--clock yesterday");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.stderrText.find("--clock"), std::string::npos);
}

}  // namespace
