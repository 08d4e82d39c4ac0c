#include "app/GameServices.h"

#include <iostream>

#include "app/DataFolderLock.h"
#include "services/CurlHttpClient.h"
#include "services/JsonTextReader.h"
#include "services/SqliteStorage.h"
#include "services/SystemReachability.h"

bool makeGameServices(const AppOptions& options, bool headless, GameServices& out) {
    platform::EngineServices handed;
    if (headless) {
        platform::DateTime start = platform::DateTime::systemNow();
        if (!options.clock.empty()) {
            // The driver's restart passes milliseconds too, so the clock goes on where it was.
            std::string_view text = options.clock;
            int millis = 0;
            if (text.size() == 23 && text[19] == '.') {
                for (char c : text.substr(20))
                    millis = c >= '0' && c <= '9' ? millis * 10 + (c - '0') : -100000;
                text = text.substr(0, 19);
            }
            auto parsed = millis >= 0 ? platform::DateTime::parse(text) : std::nullopt;
            if (parsed) parsed = parsed->addSeconds(millis / 1000.0);
            if (!parsed) {
                std::cerr << "quiz: --clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" << options.clock << "\"\n";
                return false;
            }
            start = *parsed;
        }
        auto clock = std::make_unique<platform::VirtualDeviceClock>(start);
        out.virtualClock = clock.get();
        handed.clock = std::move(clock);
    }

    // The headless driver's `net on|off` alone says whether the network is there; the window asks
    // the operating system.
    auto http = std::make_shared<CurlHttpClient>();
    std::shared_ptr<platform::NetworkReachability> reach;
    if (!headless) reach = std::make_shared<SystemReachability>();
    out.network = std::make_shared<SwitchableNetwork>(http, reach);
    out.network->on = options.netOn;
    handed.http = out.network;
    handed.network = out.network;

    handed.json = std::make_shared<JsonTextReader>();
    handed.echoFrameLines = options.log;
    if (options.seed) handed.seed = *options.seed;

    const std::filesystem::path dir = dataFolder(options);
    // A store file gone mid-game is made again only in a folder this game still holds.
    auto holdsFolder = [fd = options.lockFd, dir]() mutable { return DataFolderLock::holdOn(fd, dir); };
    auto setup =
        setUpGame(std::move(handed), std::make_unique<SqliteStorage>(dir / kStoreFileName, holdsFolder),
                  headless ? AdTiming::Script : AdTiming::Player);
    out.engine = std::move(setup.engine);
    out.ads = std::move(setup.ads);
    // The driver's `ads fill` and `ads latency`, carried over a restart.
    out.ads->setFill(options.adsFill);
    if (headless) out.ads->setLatency(options.adsLatency);
    return true;
}

void runScriptedFrame(platform::Engine& engine, platform::VirtualDeviceClock& clock, double dt) {
    clock.advance(dt);
    engine.advance(dt);
    engine.frame();
}
