#pragma once
// Web requests and network reachability, as the engine offers them to the game.
#include <functional>
#include <optional>
#include <string>

namespace platform {

struct HttpResponse {
    bool ok = false;  // a reply with a 2xx status and a body within the size cap
    long status = 0;  // 0 when no reply came
    std::string body;
    std::string error;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    // Sends a GET; `done` runs exactly once, on any thread.
    virtual void get(const std::string& url, std::function<void(HttpResponse)> done) = 0;
};

class NetworkReachability {
  public:
    virtual ~NetworkReachability() = default;
    virtual bool reachable() const = 0;
};

// For a scene that has no network: every request fails at once.
class NoNetwork final : public HttpClient, public NetworkReachability {
  public:
    void get(const std::string&, std::function<void(HttpResponse)> done) override {
        done(HttpResponse{false, 0, {}, "network unreachable"});
    }
    bool reachable() const override { return false; }
};

}  // namespace platform
