// The real game killed with SIGKILL at random moments while a player answers questions, then
// started again on the same data folder: the store always opens, the saved game keeps its
// invariants, and every frame that finished before the kill is still there.
//
// Each question cycle opens with `store stress.cycle N` (written and flushed by the driver) and
// ends with a dump. The file's cycle number tells where the kill landed: still in the cycle of
// the last dump printed, then the file must hold exactly that dump's store (every frame before
// it flushed, nothing after it written); one cycle further, then the cycle's marker was committed
// after every earlier frame. An older number is a lost frame.
//
// 5 kills by default; QUIZ_STRESS_FULL=1 makes it 200. QUIZ_STRESS_SEED picks another run.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "DriverRun.h"
#include "StressSupport.h"
#include "platform/DateTime.h"

namespace {

using stress::Saved;

const auto kStart = *platform::DateTime::parse("2026-12-23 15:00:00");

// Cycle N: mark it, close whatever is open, press new question (or start), answer "tr" or
// "fa" (which one is right is not known from outside), let the answer be scored, print.
std::string answerCycle(int n, std::mt19937& rng) {
    std::string s =
        "store stress.cycle " + std::to_string(n) + "\nads close\nclick Buttons.closeLevel\nframe\n";
    if (rng() % 8 == 0) s += rng() % 2 ? "click mainEn\nframe\n" : "click mainTr\nframe\n";
    s += "click Buttons.yeniSoruButton\nclick Buttons.baslaButton\nframe 2\n";
    s += rng() % 2 ? "click Buttons.tr\n" : "click Buttons.fa\n";
    s += "frame 2\ndump\n";
    return s;
}

std::vector<nlohmann::json> dumpsOf(const std::vector<nlohmann::json>& lines) {
    std::vector<nlohmann::json> out;
    for (auto& l : lines) {
        if (l.is_object() && l.contains("store")) out.push_back(l);
    }
    return out;
}

bool near(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(a));
}

// The file holds exactly what the dump showed (floats to the digits the dump prints).
std::string differences(const Saved& file, const Saved& dump) {
    std::string out;
    for (auto& [k, v] : dump) {
        auto it = file.find(k);
        if (it == file.end()) {
            out += " " + k + " missing;";
        } else if (auto* f = std::get_if<float>(&v)) {
            auto* g = std::get_if<float>(&it->second);
            if (!g || !near(*f, *g))
                out += " " + k + ": file " + stress::show(it->second) + " dump " + stress::show(v) + ";";
        } else if (it->second != v) {
            out += " " + k + ": file " + stress::show(it->second) + " dump " + stress::show(v) + ";";
        }
    }
    for (auto& [k, v] : file) {
        if (!dump.count(k)) out += " " + k + " in the file only;";
    }
    return out;
}

// A script's `store` line is on disk before the next line runs: a kill right after it finds it.
TEST(CrashSafety, AStoreLineIsOnDiskBeforeTheNextLine) {
    TempDir data, io;
    stress::Child game({QUIZ_BINARY, "--headless", "--data-dir", data.path.string(), "--clock", kStart.text(),
                        "--script", "-"},
                       io.path / "stderr.txt");
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.send("frame\nclick langEn\nframe\nstore probe 7\nstore probeText \"kept\"\ndump\n"));
    ASSERT_TRUE(game.waitForLines(1));
    game.kill();
    std::vector<std::string> problems;
    const Saved onFile = stress::fromFile(data.path / "prefs.sqlite", problems);
    ASSERT_TRUE(problems.empty()) << stress::joined(problems);
    EXPECT_EQ(stress::intAt(onFile, "probe"), 7);
    ASSERT_TRUE(onFile.count("probeText"));
    EXPECT_EQ(stress::show(onFile.at("probeText")), "\"kept\"");
}

TEST(CrashSafety, KilledAtRandomMomentsTheSavedGameOpensWholeWithEveryFinishedFrame) {
    const long kills = stress::count(5, 200);
    const char* seedText = std::getenv("QUIZ_STRESS_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261223u;
    std::mt19937 rng(seed);
    TempDir data, io;
    const auto file = data.path / "prefs.sqlite";
    long midCycle = 0, betweenCycles = 0;

    for (long round = 0; round < kills; ++round) {
        const auto clock = kStart.addSeconds(static_cast<double>(round) * 150).text();
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round) + ", clock " +
                     clock);
        stress::Child game({QUIZ_BINARY, "--headless", "--data-dir", data.path.string(), "--clock", clock,
                            "--seed", std::to_string(round + 1), "--script", "-"},
                           io.path / "stderr.txt");
        ASSERT_TRUE(game.started());

        // Lockstep: each cycle's dump is read before the next cycle is sent.
        const std::string opening = round == 0 || rng() % 4 == 0
                                        ? (rng() % 2 ? "frame\nclick langTr\n" : "frame\nclick langEn\n")
                                        : "frame\n";
        const int lockstep = 1 + static_cast<int>(rng() % 3);
        for (int n = 0; n < lockstep; ++n) {
            ASSERT_TRUE(game.send((n == 0 ? opening : std::string()) + answerCycle(n, rng)));
            for (int tries = 0; dumpsOf(game.lines()).size() < static_cast<std::size_t>(n + 1); ++tries) {
                ASSERT_LT(tries, 20000) << "the game printed no dump";
                usleep(1000);
            }
        }
        // Then, mostly, a burst of cycles sent at once and a kill at a random moment in it.
        if (rng() % 4 != 0) {
            std::string lines;
            const int cycles = 10 + static_cast<int>(rng() % 40);
            for (int n = 0; n < cycles; ++n) lines += answerCycle(lockstep + n, rng);
            game.send(lines);
            usleep(static_cast<useconds_t>(rng() % 30000));
        }
        const int status = game.kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended by itself: " << status;
        const auto dumps = dumpsOf(game.lines());
        const int printed = static_cast<int>(dumps.size()) - 1;  // the cycle of the last dump
        const Saved last = stress::fromDump(dumps.back());

        // The file as the next start finds it.
        std::vector<std::string> problems;
        const Saved onFile = stress::fromFile(file, problems);
        ASSERT_TRUE(problems.empty()) << stress::joined(problems);
        auto broken = stress::violations(onFile, false);
        ASSERT_TRUE(broken.empty()) << stress::joined(broken);
        // (Before the first run is over, the new-game reset wipes the store, markers too.)
        if (stress::intAt(last, "yeni1").value_or(0) == 1) {
            const int cycle = stress::intAt(onFile, "stress.cycle").value_or(-1);
            ASSERT_GE(cycle, printed) << "a finished frame was lost: the file is from cycle " << cycle;
            ASSERT_LE(cycle, printed + 1);
            if (cycle == printed) {
                ++betweenCycles;
                EXPECT_EQ(differences(onFile, last), "") << "killed after the dump of cycle " << printed;
            } else {
                ++midCycle;
            }
        }

        // The next start opens the store as it is (nothing set aside) and keeps the invariants.
        const auto restart = runDriver(
            "frame\ndump\n", data.path,
            "--clock \"" + kStart.addSeconds(static_cast<double>(round) * 150 + 60).text() + "\" --seed 7");
        ASSERT_EQ(restart.status, 0) << restart.stderrText;
        EXPECT_EQ(restart.stderrText.find("could not be read"), std::string::npos) << restart.stderrText;
        ASSERT_EQ(restart.dumps().size(), 1u);
        broken = stress::violations(stress::fromDump(restart.dumps()[0]), true);
        ASSERT_TRUE(broken.empty()) << stress::joined(broken);
        for (auto& entry : std::filesystem::directory_iterator(data.path)) {
            ASSERT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        }
    }
    std::printf("%ld kills: %ld between cycles (file compared with the last dump), %ld mid-cycle\n", kills,
                betweenCycles, midCycle);
}

}  // namespace
