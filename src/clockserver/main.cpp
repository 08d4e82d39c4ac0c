// quiz-clock-server: the world-clock service the network-clock lives controller asks.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "clockserver/ClockServer.h"
#include "clockserver/GuardedServer.h"

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 8089;
    CLI::App app{"The game's world-clock service: GET /api/json/utc/now answers the host's UTC time"};
    app.add_option("--host", host, "Address to listen on")->capture_default_str();
    app.add_option("--port", port, "Port to listen on (0: any free port)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    clockserver::Limits limits;
    long deadlineMs = limits.requestDeadline.count();
    app.add_option("--request-deadline-ms", deadlineMs, "Time a client has to send its whole request")
        ->check(CLI::Range(1L, 600000L))
        ->capture_default_str();
    app.add_option("--workers", limits.workers, "Requests served at once")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    app.add_option("--queue", limits.waiting, "Connections that wait for a worker; more are told 503")
        ->check(CLI::Range(0, 4096))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    limits.requestDeadline = std::chrono::milliseconds(deadlineMs);
    return clockserver::serve(host, port, std::cout, limits);
}
