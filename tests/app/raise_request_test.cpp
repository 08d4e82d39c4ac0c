// A second copy on the same save brings the open window forward: through a pipe in the data
// folder that only the player's own processes can open, heard by the window and by nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "DriverRun.h"
#include "app/RaiseRequest.h"
#include "stress/StressSupport.h"

namespace {

struct Heard {
    std::mutex m;
    std::condition_variable cv;
    int count = 0;
    void add() {
        std::lock_guard<std::mutex> lock(m);
        ++count;
        cv.notify_all();
    }
    bool waitFor(int n) {
        std::unique_lock<std::mutex> lock(m);
        return cv.wait_for(lock, std::chrono::seconds(5), [&] { return count >= n; });
    }
};

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RaiseRequest, TheListenerHearsEachRequestAndNothingAnswersOnceItIsGone) {
    TempDir data;
    EXPECT_FALSE(askToRaise(data.path)) << "no window has played here";
    Heard heard;
    {
        auto listener = RaiseListener::listen(data.path, [&] { heard.add(); });
        ASSERT_TRUE(listener);
        struct stat st {};
        ASSERT_EQ(::lstat((data.path / kRaiseRequestName).c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "the player's alone";
        EXPECT_TRUE(askToRaise(data.path));
        EXPECT_TRUE(heard.waitFor(1));
        EXPECT_TRUE(askToRaise(data.path));
        EXPECT_TRUE(heard.waitFor(2));
    }
    EXPECT_FALSE(askToRaise(data.path)) << "the pipe is left, but nobody reads it";
    EXPECT_EQ(heard.count, 2) << "stopping is no request";
}

// Whatever else is at the pipe's path is neither written into by a second copy nor used by the
// window, which renames it aside, keeping it, and makes its own pipe.
TEST(RaiseRequest, AnythingElseAtThePipesPathIsLeftAloneThenSetAside) {
    const std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> cases = {
        {"a regular file", [](const std::filesystem::path& p) { std::ofstream(p) << "keep me"; }},
        {"a link to a pipe elsewhere",
         [](const std::filesystem::path& p) {
             const auto target = p.parent_path() / "elsewhere";
             ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
             std::filesystem::create_symlink(target, p);
         }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        TempDir data;
        const auto path = data.path / kRaiseRequestName;
        make(path);
        EXPECT_FALSE(askToRaise(data.path));
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path))) {
            EXPECT_EQ(read(path), "keep me");
        }
        Heard heard;
        auto listener = RaiseListener::listen(data.path, [&] { heard.add(); });
        ASSERT_TRUE(listener);
        int kept = 0;
        for (const auto& e : std::filesystem::directory_iterator(data.path))
            kept += e.path().filename().string().rfind(std::string(kRaiseRequestName) + ".damaged-", 0) == 0;
        EXPECT_EQ(kept, 1);
        EXPECT_TRUE(askToRaise(data.path));
        EXPECT_TRUE(heard.waitFor(1));
    }
}

// Another user's process cannot reach the window (run as root, which can become another user).
TEST(RaiseRequest, AnotherUsersProcessCannotAsk) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root to act as another user";
    TempDir data;
    ::chmod(data.path.c_str(), 0755);  // the folder may be open to others; the pipe is not
    Heard heard;
    auto listener = RaiseListener::listen(data.path, [&] { heard.add(); });
    ASSERT_TRUE(listener);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(2);
        // Its own code, not the game's: the pipe itself must refuse it.
        const int fd = ::open((data.path / kRaiseRequestName).c_str(), O_WRONLY | O_NONBLOCK);
        ::_exit(fd < 0 && errno == EACCES && !askToRaise(data.path) ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(heard.count, 0);
}

// The real program: a window (on SDL's offscreen driver, which can show nothing, so the raise is
// seen by the line it writes) is brought forward by a second copy; a headless game never listens.
TEST(RaiseRequest, ASecondCopyBringsTheWindowForwardAndAHeadlessGameIgnoresIt) {
    TempDir data, io;
    ASSERT_EQ(runDriver("frame\nclick langTr\nframe 2\n", data.path).status, 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("QUIZ_TIMING", "1", 1);
    const auto firstErr = io.path / "first.err", secondErr = io.path / "second.err";
    auto waitFor = [](const std::filesystem::path& file, const std::string& words) {
        for (int k = 0; k < 2000; ++k) {
            if (read(file).find(words) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    {
        stress::Child first({QUIZ_BINARY, "--data-dir", data.path.string()}, firstErr);
        ASSERT_TRUE(first.started());
        ASSERT_TRUE(waitFor(firstErr, "first picture")) << read(firstErr);
        // The second copy asks, then shows its notice and waits for the player.
        stress::Child second({QUIZ_BINARY, "--data-dir", data.path.string()}, secondErr);
        EXPECT_TRUE(waitFor(firstErr, "the window is brought forward")) << read(firstErr);
        EXPECT_NE(read(secondErr).find("in use by process"), std::string::npos) << read(secondErr);
    }
    unsetenv("QUIZ_TIMING");
    {
        stress::Child headless({QUIZ_BINARY, "--headless", "--data-dir", data.path.string(), "--script", "-"},
                               firstErr);
        ASSERT_TRUE(headless.send("frame\ndump\n") && headless.waitForLines(1));
        EXPECT_FALSE(askToRaise(data.path)) << "a headless game has no window to bring forward";
    }
}

}  // namespace
