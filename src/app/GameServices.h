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

// One frame on a virtual clock, as the headless driver runs it: the device clock and real time
// move together by dt, then the engine runs the frame (the ad network catching up to the new real
// time first). Tests and benchmarks step the scene the same way.
void runScriptedFrame(platform::Engine& engine, platform::VirtualDeviceClock& clock, double dt);

// Returns false (after saying why on stderr) when an option cannot be used.
// The simulated ad network, serving the test ids the game's ad settings name.
std::shared_ptr<SimulatedAdNetwork> makeAdNetwork();

bool makeGameServices(const AppOptions& options, bool headless, GameServices& out);
