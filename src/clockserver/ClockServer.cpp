#include "clockserver/ClockServer.h"

#include "clockserver/GuardedServer.h"

#include <httplib.h>
#include <pthread.h>

#include <csignal>
#include <ctime>
#include <thread>

namespace clockserver {

std::string nowBody(std::chrono::system_clock::time_point at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char minute[32];
    std::strftime(minute, sizeof minute, "%Y-%m-%dT%H:%MZ", &utc);
    return std::string("{\"currentDateTime\":\"") + minute + "\",\"unixTime\":" + std::to_string(seconds) +
           "}";
}

int serve(const std::string& host, int port, std::ostream& log, const Limits& limits) {
    // Ctrl-C and SIGTERM are taken by this thread with sigwait, so the server stops cleanly; the
    // server's threads inherit the mask and never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    GuardedServer server(limits);
    // The browser build asks from its own page's origin; the time is no secret.
    server.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    server.Get(kNowPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(nowBody(std::chrono::system_clock::now()), "application/json");
    });
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("world clock: GET " + std::string(kNowPath) + "\n", "text/plain");
    });
    server.set_logger([&log](const httplib::Request& req, const httplib::Response& res) {
        log << req.remote_addr << " " << req.method << " " << escapedForLog(req.path) << " " << res.status
            << std::endl;
    });

    const int bound =
        port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound < 0 || !server.listenWithRoom()) {
        log << "clock-server: cannot listen on " << host << ":" << port << std::endl;
        return 1;
    }
    std::thread listener([&server] { server.listen_after_bind(); });
    log << "clock-server: listening on http://" << host << ":" << bound << kNowPath << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    listener.join();
    log << "clock-server: stopped" << std::endl;
    return 0;
}

}  // namespace clockserver
