#pragma once
// The game's web requests in a browser: fetch(), answered on the page's one thread.
//
// Only http and https addresses are fetched; a reply whose body is past the cap, or that takes
// longer than the time limit, fails, as the desktop client's do.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/HttpClient.h"

class FetchHttpClient final : public platform::HttpClient {
  public:
    void get(const std::string& url, std::function<void(platform::HttpResponse)> done) override;

    // The page's answer to request `id`: status 0 when none came.
    static void finish(int id, int status, const char* body, const char* error);

  private:
    static std::map<int, std::function<void(platform::HttpResponse)>>& pending();
};

// Whether the browser thinks it has a network (navigator.onLine).
class OnlineReachability final : public platform::NetworkReachability {
  public:
    bool reachable() const override;
};
