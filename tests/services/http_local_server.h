#pragma once
// A world-clock server on 127.0.0.1 inside the test process, with the replies a real one can give:
// the clock body, an empty body, a body without the time, a server error, a reply too slow for
// the timeout, an oversized body and redirect chains. Nothing leaves the machine.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

inline std::string worldClockBody(const std::string& utcMinute) {
    return R"({"$id":"1","currentDateTime":")" + utcMinute +
           R"(Z","utcOffset":"00:00:00","isDayLightSavingsTime":false,"dayOfTheWeek":"Wednesday"})";
}

class LocalServer {
  public:
    LocalServer() {
        server_.Get("/api/json/utc/now", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++clockHits;
            res.status = clockStatus_;
            res.set_content(clockBody_, "application/json");
        });
        server_.Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
            ++probeHits;
            res.set_content("<html>ok</html>", "text/html");
        });
        server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("", "text/plain");
        });
        server_.Get("/nomarker", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"utcOffset":"00:00:00"})", "application/json");
        });
        server_.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server fell over", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Long past any timeout the tests use, but let go at once when the server stops.
            for (int i = 0; i < 500 && !stopping_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content(worldClockBody("2026-12-23T12:00"), "application/json");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024 + 1, 'x'), "text/plain");
        });
        server_.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        server_.Get(R"(/hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("arrived", "text/plain");
            } else {
                res.set_redirect(url("/hop/" + std::to_string(left - 1)));
            }
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

    // What the world-clock path answers from now on.
    void serveClock(std::string body, int status = 200) {
        std::lock_guard lock(mutex_);
        clockBody_ = std::move(body);
        clockStatus_ = status;
    }

    std::atomic<int> clockHits{0};
    std::atomic<int> probeHits{0};

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::string clockBody_ = worldClockBody("2026-12-23T12:00");
    int clockStatus_ = 200;
};
