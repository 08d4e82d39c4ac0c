#pragma once
// Builds the engine's services for a run of the game: the store on disk, the clocks, the
// network and the ad network. Shared by the window and the headless driver.
#include <memory>

#include "app/AppOptions.h"
#include "app/SwitchableNetwork.h"
#include "platform/Engine.h"
#include "services/SimulatedAdNetwork.h"

struct GameServices {
    platform::EngineServices engine;
    platform::VirtualDeviceClock* virtualClock = nullptr;  // headless only
    std::shared_ptr<SwitchableNetwork> network;
    std::shared_ptr<SimulatedAdNetwork> ads;
};

// Returns false (after saying why on stderr) when an option cannot be used.
bool makeGameServices(const AppOptions& options, bool headless, GameServices& out);
