#pragma once
// What the scene is built with: which optional lives controllers it carries, and the settings
// of services it talks to. Set from the command line.
#include <string>

#include "ads/AdSettings.h"

struct GameSettings {
    bool withNetworkClock = false;  // carry HealthTime (world clock over the network)
    bool withFrameClock = false;    // carry FrameHealthTime and FrameDeltaTime
    // The world-clock service and the site probed for reachability have no default: the network
    // clock needs both given (the game ships its own service, quiz-clock-server).
    std::string worldClockUrl;
    std::string probeUrl;
    AdSettings ads;
    // The player asked for less motion: panels, the pop-up and the heart cut instead of fading,
    // sliding and pulsing.
    bool reducedMotion = false;
};
