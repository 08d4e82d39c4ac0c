// One game process per data folder, and one process whatever the number of restarts: two real
// copies on one folder, the lock through a kill and through a restart, and a thousand restarts
// (QUIZ_STRESS_FULL=1; 250 otherwise).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "DriverRun.h"
#include "StressSupport.h"

namespace {

std::vector<std::string> gameOn(const std::filesystem::path& dir) {
    return {QUIZ_BINARY,           "--headless", "--data-dir", dir.string(), "--clock",
            "2026-12-23 15:00:00", "--seed",     "1",          "--script",   "-"};
}

// The processes whose parent is `pid`.
std::string childrenOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(OneGame, ASecondCopyOnTheSameFolderSaysWhoHoldsItAndExits3) {
    TempDir data, io;
    const auto err = io.path / "first.err";
    {
        stress::Child first(gameOn(data.path), err);
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(first.send("frame\nstore skor 7.5\ndump\n") && first.waitForLines(1));
        auto second = runDriver("store skor 1.0\ndump\n", data.path);
        EXPECT_EQ(second.status, 3);
        EXPECT_TRUE(second.lines.empty()) << "the second copy must not start a game";
        EXPECT_NE(second.stderrText.find("in use by process " + std::to_string(first.pid())),
                  std::string::npos)
            << second.stderrText;
        EXPECT_EQ(std::count(second.stderrText.begin(), second.stderrText.end(), '\n'), 1)
            << second.stderrText;

        // A restart hands the lock over: still nobody else gets in.
        ASSERT_TRUE(first.send("restart\ndump\n") && first.waitForLines(2));
        EXPECT_EQ(runDriver("dump\n", data.path).status, 3);
        // Killed, the game leaves no stale lock behind.
        first.kill();
    }
    auto after = runDriver("dump\n", data.path);
    ASSERT_EQ(after.status, 0) << after.stderrText;
    EXPECT_EQ(after.dumps().at(0)["store"]["skor"], 7.5) << "the second copy wrote nothing";
}

// The lock is on the folder itself: what is done to the note beside the store cannot undo it,
// and a note that is no regular file is moved aside like anything odd at the store's path.
TEST(OneGame, TheNoteBesideTheStoreNeitherUndoesNorStopsTheLock) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;    // before the first copy starts
        std::function<void(const std::filesystem::path&)> change;  // while it runs
    } cases[] = {
        {"deleted while the game runs", {}, [](const auto& note) { std::filesystem::remove(note); }},
        {"a symbolic link",
         [](const auto& note) { std::filesystem::create_symlink("/etc/passwd", note); },
         {}},
        {"a named pipe", [](const auto& note) { ASSERT_EQ(mkfifo(note.c_str(), 0600), 0); }, {}},
        {"a folder", [](const auto& note) { std::filesystem::create_directories(note / "inside"); }, {}},
    };
    for (const auto& c : cases) {
        TempDir data, io;
        const auto note = data.path / "prefs.sqlite.lock";
        if (c.make) c.make(note);
        stress::Child first(gameOn(data.path), io.path / "first.err");
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(first.send("frame\ndump\n") && first.waitForLines(1)) << c.what;
        if (c.change) c.change(note);
        auto second = runDriver("dump\n", data.path);
        EXPECT_EQ(second.status, 3) << c.what << ": " << second.stderrText;
        first.kill();
        if (c.make) {
            std::ifstream err(io.path / "first.err");
            const std::string said(std::istreambuf_iterator<char>(err), {});
            EXPECT_NE(said.find("was not a regular file; kept it as"), std::string::npos) << c.what << said;
        }
    }
}

TEST(OneGame, RestartsLeaveOneProcessAndLoseNoLine) {
    TempDir data, io;
    stress::Child game(gameOn(data.path), io.path / "err");
    ASSERT_TRUE(game.started());
    std::string script = "store count 0\n";
    // Sent in one go, so every process finds lines read ahead that the next one must run.
    const long restarts = stress::count(250, 1000);
    for (long n = 1; n <= restarts; ++n) script += "restart\nstore count " + std::to_string(n) + "\n";
    script += "dump\n";
    ASSERT_TRUE(game.send(script));
    ASSERT_TRUE(game.waitForLines(1, 300000));
    EXPECT_EQ(game.lines().at(0)["store"]["count"], restarts);
    EXPECT_EQ(childrenOf(game.pid()), "") << "the restarts left processes behind";
    // The command line stays as long as it was: each restart used to add one more --headless.
    std::ifstream cmdline("/proc/" + std::to_string(game.pid()) + "/cmdline");
    const std::string args(std::istreambuf_iterator<char>(cmdline), {});
    std::size_t flags = 0;
    for (auto at = args.find("--headless"); at != std::string::npos; at = args.find("--headless", at + 1))
        ++flags;
    EXPECT_EQ(flags, 1u) << "after " << restarts << " restarts";
    game.closeInput();
    const int status = game.reap();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
