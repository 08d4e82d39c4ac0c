// The game's world-clock service, run as its own program, and the game that asks it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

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
    explicit ClockServerProcess(const char* deadlineMs = "5000") {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(QUIZ_CLOCK_SERVER, QUIZ_CLOCK_SERVER, "--port", "0", "--request-deadline-ms", deadlineMs,
                  "--workers", "4", "--queue", "4", static_cast<char*>(nullptr));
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

// A raw connection to the server, for clients no library would be.
struct RawClient {
    int fd = -1;
    explicit RawClient(int port) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<std::uint16_t>(port));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
            close(fd);
            fd = -1;
        }
    }
    ~RawClient() {
        if (fd >= 0) close(fd);
    }
    bool send(const std::string& bytes) const {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // What the server sends within `ms`; stops early when it closes the connection.
    std::string reply(int ms, bool* closed = nullptr) const {
        std::string out;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return out;
            char buf[4096];
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) {
                if (closed) *closed = true;
                return out;
            }
            out.append(buf, static_cast<std::size_t>(n));
        }
    }
};

// Each row: a client that would hold the server, and what it gets instead. Then a plain request
// is still answered.
TEST(ClockServer, ASlowFloodingOrOversizedClientIsCutOffAndOthersAreStillAnswered) {
    ClockServerProcess server("800");
    ASSERT_GT(server.port, 0);
    {
        // Twelve clients sending their request a byte at a time, each byte well within any read
        // timeout: each is cut off at the whole request's deadline.
        std::vector<std::unique_ptr<RawClient>> slow;
        for (int n = 0; n < 12; ++n) slow.push_back(std::make_unique<RawClient>(server.port));
        std::atomic<bool> stop{false};
        std::thread dripping([&] {
            for (int tick = 0; tick < 30 && !stop; ++tick) {
                for (auto& c : slow) c->send("X");
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        // Told that it is busy, then answered once the slow ones are cut off. The bounds are
        // generous (a loaded machine, the sanitizers): what matters is an answer at all, where
        // before the slow clients held the server for as long as they kept dripping.
        httplib::Client client("127.0.0.1", server.port);
        client.set_read_timeout(10, 0);
        const auto asked = std::chrono::steady_clock::now();
        auto first = client.Get("/api/json/utc/now");
        ASSERT_TRUE(first) << "no answer while slow clients hold the server";
        int status = first->status;
        while (status != 200 && std::chrono::steady_clock::now() - asked < std::chrono::seconds(20)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            auto again = client.Get("/api/json/utc/now");
            status = again ? again->status : -1;
        }
        stop = true;
        dripping.join();
        EXPECT_EQ(status, 200);
        bool closed = false;
        slow.front()->reply(2000, &closed);
        EXPECT_TRUE(closed) << "a slow client is cut off";
    }
    {
        // A body of 700 MB announced, or streamed in chunks: refused without being read.
        RawClient announced(server.port);
        ASSERT_TRUE(
            announced.send("GET /api/json/utc/now HTTP/1.1\r\nHost: a\r\nContent-Length: 700000000\r\n\r\n" +
                           std::string(4096, 'b')));
        const auto refused = announced.reply(2000);
        EXPECT_NE(refused.find(" 413 "), std::string::npos) << refused;
        RawClient chunked(server.port);
        std::string chunks = "POST / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n";
        for (int n = 0; n < 64; ++n) chunks += "400\r\n" + std::string(1024, 'c') + "\r\n";
        chunked.send(chunks);
        EXPECT_NE(chunked.reply(2000).find(" 413 "), std::string::npos);
    }
    {
        // Twenty idle connections at once: those beyond the workers and the queue are told so.
        std::vector<std::unique_ptr<RawClient>> idle;
        for (int n = 0; n < 20; ++n) idle.push_back(std::make_unique<RawClient>(server.port));
        int busy = 0;
        for (auto& c : idle) busy += c->reply(100).find(" 503 ") != std::string::npos;
        EXPECT_GE(busy, 6) << "beyond 4 workers and 4 waiting, of 20";
    }
    httplib::Client client("127.0.0.1", server.port);
    auto after = client.Get("/api/json/utc/now");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->status, 200);
}

// A path that decodes to a line break, or to any control byte, is logged escaped on its own line.
TEST(ClockServer, ARequestPathCannotWriteALineOfItsOwnIntoTheLog) {
    ClockServerProcess server;
    ASSERT_GT(server.port, 0);
    httplib::Client client("127.0.0.1", server.port);
    ASSERT_TRUE(client.Get("/x%0Aclock-server:%20stopped%1B%5B2J"));
    const auto line = server.line();
    EXPECT_NE(line.find("GET /x\\x0Aclock-server: stopped\\x1B[2J 404"), std::string::npos) << line;
    EXPECT_EQ(server.stop(), 0);
    EXPECT_EQ(server.line().rfind("clock-server: stopped", 0), 0u);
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
