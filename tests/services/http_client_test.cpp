#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include "services/CurlHttpClient.h"
#include "services/SystemReachability.h"
#include "services/http_local_server.h"

namespace {

platform::HttpResponse getAndWait(CurlHttpClient& client, const std::string& url) {
    std::promise<platform::HttpResponse> reply;
    auto future = reply.get_future();
    client.get(url, [&reply](platform::HttpResponse r) { reply.set_value(std::move(r)); });
    return future.get();
}

struct Case {
    const char* path;
    bool ok;
    long status;
    std::string body;
};

TEST(CurlHttpClient, AnswersEachKindOfReply) {
    LocalServer server;
    CurlHttpClient client(CurlSettings{2, 1, 64 * 1024, 3, {}});
    const std::vector<Case> cases = {
        {"/api/json/utc/now", true, 200, worldClockBody("2026-12-23T12:00")},
        {"/empty", true, 200, ""},
        {"/nomarker", true, 200, R"({"utcOffset":"00:00:00"})"},
        {"/error", false, 500, ""},
        {"/slow", false, 0, ""},
        {"/big", false, 200, ""},
        {"/exact", true, 200, std::string(64 * 1024, 'x')},
        {"/hop/3", true, 200, "arrived"},
        {"/hop/4", false, 302, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = getAndWait(client, server.url(c.path));
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.status, c.status);
        if (c.ok) {
            EXPECT_EQ(r.body, c.body);
        } else {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

TEST(CurlHttpClient, SpeaksOnlyHttpAndHttps) {
    CurlHttpClient client;
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "dict://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        auto r = getAndWait(client, url);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.body.empty());
        EXPECT_EQ(r.status, 0);
    }
}

TEST(CurlHttpClient, NoServerListeningIsAFailure) {
    int port = 0;
    {
        LocalServer gone;
        port = gone.port();
    }
    CurlHttpClient client;
    auto r = getAndWait(client, "http://127.0.0.1:" + std::to_string(port) + "/api/json/utc/now");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
}

bool curlMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

// The window never pays for curl and its TLS libraries unless it asks the network something.
TEST(CurlHttpClient, OpensCurlWithTheFirstRequestOnly) {
    LocalServer server;
    CurlHttpClient client;
    EXPECT_FALSE(curlMapped());
    EXPECT_TRUE(getAndWait(client, server.url("/empty")).ok);
    EXPECT_TRUE(curlMapped());
}

TEST(CurlHttpClient, ALibraryThatCannotBeOpenedFailsEveryRequestWithTheReason) {
    LocalServer server;
    CurlHttpClient client(CurlSettings{2, 1, 64 * 1024, 3, "libcurl-not-installed.so.4"});
    for (int i = 0; i < 2; ++i) {
        auto r = getAndWait(client, server.url("/api/json/utc/now"));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.error.find("network library could not be loaded"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("libcurl-not-installed.so.4"), std::string::npos) << r.error;
    }
    EXPECT_EQ(server.clockHits, 0);
}

TEST(CurlHttpClient, AnswersOffTheCallersThreadInOrder) {
    LocalServer server;
    CurlHttpClient client;
    std::mutex m;
    std::vector<std::string> order;
    std::vector<std::thread::id> threads;
    std::promise<void> allDone;
    const std::vector<std::string> paths = {"/hop/0", "/empty", "/error"};
    for (const auto& p : paths) {
        client.get(server.url(p), [&, p](platform::HttpResponse) {
            std::lock_guard lock(m);
            order.push_back(p);
            threads.push_back(std::this_thread::get_id());
            if (order.size() == paths.size()) allDone.set_value();
        });
    }
    allDone.get_future().wait();
    EXPECT_EQ(order, paths);
    for (auto id : threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST(CurlHttpClient, ClosingAnswersEveryRequestStillWaitingOnce) {
    LocalServer server;
    std::atomic<int> answered{0}, failed{0};
    const auto started = std::chrono::steady_clock::now();
    {
        CurlHttpClient client(CurlSettings{5, 30, 64 * 1024, 3, {}});
        for (int i = 0; i < 4; ++i) {
            client.get(server.url("/slow"), [&](platform::HttpResponse r) {
                ++answered;
                if (!r.ok) ++failed;
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(answered, 4);
    EXPECT_EQ(failed, 4);
    // Cut short, not waited out for 30 seconds each.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

struct RouteFile {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("route-" + std::to_string(::getpid()));
    explicit RouteFile(const std::string& rows) {
        std::ofstream(path)
            << "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
            << rows;
    }
    ~RouteFile() { std::filesystem::remove(path); }
};

TEST(SystemReachability, ReadsTheDefaultRouteFromTheRoutingTable) {
    struct Row {
        const char* rows;
        bool reachable;
    };
    const std::vector<Row> rows = {
        {"eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", true},
        {"eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", false},
        {"eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", false},  // route not up
        {"", false},
        {"garbage line\n", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.rows);
        RouteFile file(r.rows);
        EXPECT_EQ(SystemReachability::hasDefaultRoute(file.path.string()), r.reachable);
    }
    EXPECT_FALSE(SystemReachability::hasDefaultRoute("/nonexistent/route"));
}

}  // namespace
