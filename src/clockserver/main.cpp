// quiz-clock-server: the world-clock service the network-clock lives controller asks.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "clockserver/ClockServer.h"

int main(int argc, char** argv) {
    std::string host = "127.0.0.1";
    int port = 8089;
    CLI::App app{"The game's world-clock service: GET /api/json/utc/now answers the host's UTC time"};
    app.add_option("--host", host, "Address to listen on")->capture_default_str();
    app.add_option("--port", port, "Port to listen on (0: any free port)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    return clockserver::serve(host, port, std::cout);
}
