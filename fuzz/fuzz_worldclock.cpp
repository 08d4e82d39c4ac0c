// The world clock's reply, whatever its bytes: the network-clock lives controller cuts the time
// out of the body on a first run. The scene must go on with its lives in range, paused behind
// the offline panel when the reply had no usable time.
#include <cstdint>
#include <memory>
#include <string>

#include "game/GameRoot.h"
#include "platform/Engine.h"
#include "services/SimulatedAdNetwork.h"

namespace {

constexpr const char* kWorldClock = "http://127.0.0.1:9/api/json/utc/now";

class ReplyWith final : public platform::HttpClient, public platform::NetworkReachability {
  public:
    explicit ReplyWith(std::string body) : body_(std::move(body)) {}
    void get(const std::string& url, std::function<void(platform::HttpResponse)> done) override {
        if (url == kWorldClock) {
            done(platform::HttpResponse{true, 200, body_, {}});
        } else {
            done(platform::HttpResponse{true, 200, "<html>ok</html>", {}});
        }
    }
    bool reachable() const override { return true; }

  private:
    std::string body_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::EngineServices services;
    auto clock =
        std::make_unique<platform::VirtualDeviceClock>(*platform::DateTime::parse("2026-12-23 15:00:00"));
    auto* c = clock.get();
    services.clock = std::move(clock);
    auto net = std::make_shared<ReplyWith>(std::string(reinterpret_cast<const char*>(data), size));
    services.http = net;
    services.network = net;
    auto ads = std::make_shared<SimulatedAdNetwork>();
    services.ads = ads;
    auto store = std::make_unique<platform::PreferenceStore>();
    store->setInt("yeni1", 1);
    services.store = std::move(store);
    platform::Engine engine(std::move(services));
    engine.log().echo = false;
    GameSettings settings;
    settings.withNetworkClock = true;
    settings.worldClockUrl = kWorldClock;
    settings.probeUrl = "http://127.0.0.1:9/probe";
    registerGameScene(engine, settings);
    engine.loadScene(kGameSceneName);
    for (int n = 0; n < 4; ++n) {
        c->advance(0.5);
        engine.advance(0.5);
        engine.frame();
    }
    const auto health = engine.store().getInt("Health");
    const auto most = engine.store().getInt("Healthmax");
    if (health < 0 || health > most) __builtin_trap();
    if (!engine.store().getString("fT").empty() && !platform::DateTime::parse(engine.store().getString("fT")))
        __builtin_trap();
    engine.quit();
    return 0;
}
