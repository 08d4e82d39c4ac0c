#pragma once
// The desktop's real services for a run of the game: the store on disk, the clocks, the network,
// handed to the game's setup (setup/GameSetup.h), which the browser page shares. Used by the
// window and the headless driver.
#include <memory>

#include "app/AppOptions.h"
#include "app/SwitchableNetwork.h"
#include "platform/Engine.h"
#include "services/SimulatedAdNetwork.h"
#include "setup/GameSetup.h"

struct GameServices {
    platform::EngineServices engine;
    platform::VirtualDeviceClock* virtualClock = nullptr;  // headless only
    std::shared_ptr<SwitchableNetwork> network;
    std::shared_ptr<SimulatedAdNetwork> ads;
};

// One frame on a virtual clock, as the headless driver runs it: the device clock and real time
// move together by dt, then the engine runs the frame (the ad network catching up to the new real
// time first). Tests and benchmarks step the scene the same way.
void runScriptedFrame(platform::Engine& engine, platform::VirtualDeviceClock& clock, double dt);

// Returns false (after saying why on stderr) when an option cannot be used.
bool makeGameServices(const AppOptions& options, bool headless, GameServices& out);
