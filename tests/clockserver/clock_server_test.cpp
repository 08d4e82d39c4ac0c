// The game's world-clock service, run as its own program, and the game that asks it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "DriverRun.h"

namespace {

// quiz-clock-server on a free port of 127.0.0.1, stopped with Ctrl-C's signal at the end.
class ClockServerProcess {
  public:
    ClockServerProcess() {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(QUIZ_CLOCK_SERVER, QUIZ_CLOCK_SERVER, "--port", "0", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        output_ = fdopen(out[0], "r");
        // "clock-server: listening on http://127.0.0.1:PORT/api/json/utc/now"
        const std::string first = line();
        const std::string at = "listening on http://127.0.0.1:";
        if (const auto p = first.find(at); p != std::string::npos)
            port = std::atoi(first.c_str() + p + at.size());
    }
    ~ClockServerProcess() {
        if (pid_ > 0 && !stopped_) stop();
        if (output_) fclose(output_);
    }
    std::string line() {
        char buf[512];
        if (!output_ || !fgets(buf, sizeof buf, output_)) return {};
        return buf;
    }
    // Sends SIGINT and returns the exit status.
    int stop() {
        stopped_ = true;
        kill(pid_, SIGINT);
        int status = 0;
        waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    int port = 0;

  private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    bool stopped_ = false;
};

// {"currentDateTime":"YYYY-MM-DDTHH:MMZ", ...}
bool looksLikeWorldClockBody(const std::string& body) {
    const std::string head = "{\"currentDateTime\":\"";
    if (body.rfind(head, 0) != 0 || body.size() < head.size() + 18) return false;
    const std::string minute = body.substr(head.size(), 18);
    const std::string shape = "dddd-dd-ddTdd:ddZ\"";
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(minute[i])) : minute[i] != shape[i])
            return false;
    }
    return true;
}

std::string deviceClockAtUtcPlus3() {
    const std::time_t t = std::time(nullptr) + 3 * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

TEST(ClockServer, AnswersTheUtcMinuteLogsEachRequestAndStopsOnCtrlC) {
    ClockServerProcess server;
    ASSERT_GT(server.port, 0);
    httplib::Client client("127.0.0.1", server.port);

    auto now = client.Get("/api/json/utc/now");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->status, 200);
    EXPECT_EQ(now->get_header_value("Access-Control-Allow-Origin"), "*") << "a browser page may read it";
    EXPECT_TRUE(looksLikeWorldClockBody(now->body)) << now->body;
    EXPECT_NE(server.line().find("GET /api/json/utc/now 200"), std::string::npos);

    auto wrong = client.Get("/api/json/utc/later");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 404);
    EXPECT_NE(server.line().find("GET /api/json/utc/later 404"), std::string::npos);

    EXPECT_EQ(server.stop(), 0);
    EXPECT_NE(server.line().find("clock-server: stopped"), std::string::npos);
}

TEST(ClockServer, TheNetworkClockControllerTrustsItsAnswer) {
    ClockServerProcess server;
    ASSERT_GT(server.port, 0);
    TempDir data;
    auto run = runDriver("frame 3\ndump\n", data.path,
                         "--clock \"" + deviceClockAtUtcPlus3() +
                             "\" --seed 1 --with-network-clock --world-clock-url " +
                             server.url("/api/json/utc/now") + " --probe-url " + server.url("/"));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 1u);
    const auto& d = dumps[0];
    EXPECT_FALSE(d["objects"]["Buttons.intenet"]["shown"].get<bool>()) << "no offline panel";
    EXPECT_EQ(d["time_scale"], 1.0);
    int answered = 0;
    for (auto& h : d["http"]) answered += h["status"] == 200 ? 1 : 0;
    EXPECT_EQ(answered, 2) << "the probe and the world clock: " << d["http"].dump();
    EXPECT_NE(d["components"]["HealthTime"]["sSaat"].get<std::string>(), "");
}

TEST(ClockServer, TheNetworkClockWithoutItsAddressesStopsAtStartWithOneClearLine) {
    TempDir data;
    auto run =
        runDriver("frame\ndump\n", data.path, "--with-network-clock --world-clock-url http://127.0.0.1:1/");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.stderrText.find("--with-network-clock needs --world-clock-url and --probe-url"),
              std::string::npos);
    EXPECT_NE(run.stderrText.find("./quiz clock-server"), std::string::npos);
}

}  // namespace
