#include "setup/GameSetup.h"

#include <cstdio>
#include <string>

#include "ads/AdSettings.h"
#include "game/SavedValueCheck.h"

namespace {

constexpr double kPlayerAdLatencySeconds = 1.0;
constexpr double kVideoSeconds = 5.0;

}  // namespace

std::shared_ptr<SimulatedAdNetwork> makeAdNetwork(AdTiming timing) {
    auto ads = std::make_shared<SimulatedAdNetwork>();
    ads->setTestIds(AdSettings::simulatedTestIds());
    ads->setLatency(timing == AdTiming::Player ? kPlayerAdLatencySeconds : 0);
    ads->setVideoLength(kVideoSeconds);
    return ads;
}

GameSetup setUpGame(platform::EngineServices handed, std::unique_ptr<platform::StorageBackend> storage,
                    AdTiming timing) {
    GameSetup out;
    out.engine = std::move(handed);
    // Plain stdio, not a stream: the page's build then carries no stream library at all.
    out.engine.store = std::make_unique<platform::PreferenceStore>(
        std::move(storage), [](std::map<std::string, platform::StoredValue>& values) {
            std::string notices;
            checkSavedValues(values, notices);
            if (!notices.empty()) std::fputs(notices.c_str(), stderr);
        });
    out.ads = makeAdNetwork(timing);
    out.engine.ads = out.ads;
    return out;
}
