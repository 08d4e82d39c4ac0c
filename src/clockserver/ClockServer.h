#pragma once
// The game's own world-clock service: one GET route that answers the host's UTC time in the form
// the network-clock lives controller reads. It runs as a program of its own (quiz-clock-server).
#include <chrono>
#include <ostream>
#include <string>

namespace clockserver {

// The route the service answers on.
inline constexpr const char* kNowPath = "/api/json/utc/now";

// The reply body for a moment: {"currentDateTime":"YYYY-MM-DDTHH:MMZ","unixTime":...}.
std::string nowBody(std::chrono::system_clock::time_point at);

struct Limits;

// Serves until SIGINT or SIGTERM: kNowPath with the time, "/" with a short page (the reachability
// probe's target), 404 for anything else. Prints where it listens, then one line per request, to
// `log`, its path escaped. Port 0 picks a free port. Returns the process's exit status.
int serve(const std::string& host, int port, std::ostream& log, const Limits& limits);

}  // namespace clockserver
