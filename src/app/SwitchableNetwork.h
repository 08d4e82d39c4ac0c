#pragma once
// The driver's `net on` / `net off`: the real client and reachability while on; while off the
// network is unreachable and every request fails at once.
#include <memory>

#include "platform/HttpClient.h"

class SwitchableNetwork final : public platform::HttpClient, public platform::NetworkReachability {
  public:
    SwitchableNetwork(std::shared_ptr<platform::HttpClient> http,
                      std::shared_ptr<platform::NetworkReachability> reach)
        : http_(std::move(http)), reach_(std::move(reach)) {}
    bool on = true;
    void get(const std::string& url, std::function<void(platform::HttpResponse)> done) override {
        if (!on) {
            done(platform::HttpResponse{false, 0, {}, "network off"});
            return;
        }
        http_->get(url, std::move(done));
    }
    // Without an operating-system probe (the headless driver), `on` alone decides.
    bool reachable() const override { return on && (!reach_ || reach_->reachable()); }

  private:
    std::shared_ptr<platform::HttpClient> http_;
    std::shared_ptr<platform::NetworkReachability> reach_;
};
