#pragma once
// The game's services, put together once for the window, the headless driver and the browser
// page, around the real services each of them hands in (SQLite or localStorage, curl or fetch,
// the system's clock or the driver's virtual one). What must hold in every one of them is
// decided here, so a check added once holds in all three:
// - the saved values are checked against their bounds as the store reads them
//   (game/SavedValueCheck): one out of bounds or of another type reads as absent, with a line
//   saying so;
// - the ads are the simulated network, serving the game's test ids, on a player's time or a
//   script's (AdTiming).
// It includes no outside header, so the web build shares it.
#include <memory>

#include "platform/Engine.h"
#include "services/SimulatedAdNetwork.h"

// How the simulated ads keep time. On a screen an ad takes about a second to arrive, as a real one
// would; a script's loads complete by the next frame, so a run is the same every time. A video
// plays five seconds either way.
enum class AdTiming { Player, Script };

struct GameSetup {
    platform::EngineServices engine;
    // The simulated network's own controls (fill, latency, watch, the calls made), which the
    // headless driver's `ads` commands reach; the game reaches it as the engine's ads SDK.
    std::shared_ptr<SimulatedAdNetwork> ads;
};

// The simulated ad network, serving the test ids the game's ad settings name, on `timing`.
std::shared_ptr<SimulatedAdNetwork> makeAdNetwork(AdTiming timing = AdTiming::Script);

// The engine's services from the real ones a front end hands in: `handed` carries the clock, the
// web client, reachability, the JSON reader, sound, share, seed and echo (its store and ads are
// made here); `storage` is where the saved game lives (null: in memory). The saved-value check's
// lines go to stderr, as the store reads the values, before this returns.
GameSetup setUpGame(platform::EngineServices handed, std::unique_ptr<platform::StorageBackend> storage,
                    AdTiming timing);
