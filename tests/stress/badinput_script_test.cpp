// Script lines the headless driver cannot run: each stops the run with `script:LINE: message`
// on stderr and status 2, after the lines before it ran and were saved. (The plainest faults are
// in tests/e2e/driver_test.cpp; these are the odd ones.)
#include <gtest/gtest.h>

#include "DriverRun.h"

namespace {

TEST(BadInput, ScriptLinesThatCannotRunStopAtTheirLineAndKeepWhatCameBefore) {
    const std::string huge(200000, 'x');
    const struct {
        std::string line;
        const char* message;
    } cases[] = {
        {"frame 1 -0.5", "frame: DT must be"},
        {"frame 1.5", "frame: N must be"},
        {"frame 99999999999", "frame: N must be"},
        {"frame 1 nan", "frame: DT must be"},
        {"frame 1 inf", "frame: DT must be"},
        {"frame 1 2 3", "frame: too many arguments"},
        {"wait -1", "wait: S must not be negative"},
        {"wait 1e999", "wait: S must be a number"},
        {"clock", "clock: missing argument"},
        {"timescale -1", "timescale: X must be"},
        {"drag RankScrool.panel", "drag: missing argument"},
        {"drag RankScrool.panel far", "drag: DX must be"},
        {"drag RankScrool.panel 10 0", "drag: N must be"},
        {"drag Buttons.fa 10", "drag: Buttons.fa cannot be dragged"},
        {"click", "click: missing argument"},
        {"click Score.slider", "click: Score.slider is not a button"},
        {"restart -5", "restart: S must be"},
        {"dump now", "dump: too many arguments"},
        {"ads", "ads: missing argument"},
        {"ads fill maybe", "ads fill: say on or off"},
        {"ads latency", "ads latency: missing argument"},
        {"ads watch now", "ads watch: too many arguments"},
        {"ads skip", "ads: unknown sub-command skip"},
        {"store k \"open", "store: VALUE"},
        {"store k 99999999999", "store: VALUE"},
        {"store k 1.5f", "store: VALUE"},
        {"store k \"bad \\q escape\"", "store: VALUE"},
        {"FRAME", "unknown command FRAME"},
        {std::string("fra\0me", 6), "unknown command fra\\x00me"},
        // Control bytes come back written out, never raw to the terminal.
        {"fr\x1b[2Jame \x07", "unknown command fr\\x1B[2Jame"},
        {huge, "unknown command"},
    };
    for (const auto& c : cases) {
        TempDir data;
        ASSERT_EQ(runDriver("store yeni1 1\nstore Health 5\nstore Healthmax 5\n", data.path).status, 0);
        // Line 3 is the bad one; the marker stored on line 1 must survive it.
        auto run = runDriver("store marker 41\nframe 2\n" + c.line + "\ndump\n", data.path);
        const std::string shown = c.line.substr(0, 60);
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.stderrText.rfind(std::string("script:3: ") + c.message, 0), 0u)
            << shown << " said: " << run.stderrText.substr(0, 300);
        EXPECT_TRUE(run.dumps().empty()) << shown << ": nothing after the bad line runs";
        auto after = runDriver("dump\n", data.path);
        ASSERT_EQ(after.status, 0) << after.stderrText;
        EXPECT_EQ(after.dumps().at(0)["store"]["marker"], 41) << shown;
    }
}

// A script saved with Windows line ends, or a stray carriage return before the end: the line runs.
TEST(BadInput, ACarriageReturnInAScriptLineIsASpace) {
    TempDir data;
    auto run = runDriver("frame 2 \r\nframe\r\nframe 1 0.5\r \ndump \r\n", data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_EQ(run.dumps().size(), 1u);
    EXPECT_EQ(run.dumps()[0]["frame"], 4);
}

TEST(BadInput, AScriptThatCannotBeReadOrAClockThatCannotBeUsedStopsBeforeTheGame) {
    TempDir data;
    auto missing =
        runDriver("", data.path, "--clock \"2026-12-23 15:00:00\" --script /nonexistent/script.txt");
    EXPECT_NE(missing.status, 0);
    for (const char* clock : {"2026-02-30 10:00:00", "2026-12-23 15:00:00.5", "2026-12-23 25:00:00", ""}) {
        auto run = runDriver("dump\n", data.path, std::string("--clock \"") + clock + "\"");
        if (std::string(clock).empty()) continue;  // an empty clock is the system's now
        EXPECT_EQ(run.status, 2) << clock;
        EXPECT_NE(run.stderrText.find("--clock"), std::string::npos) << clock << ": " << run.stderrText;
    }
}

}  // namespace
