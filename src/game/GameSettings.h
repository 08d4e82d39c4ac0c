#pragma once
// What the scene is built with: which optional lives controllers it carries, and the settings
// of services it talks to. Set from the command line.
#include <string>

#include "ads/AdSettings.h"

struct GameSettings {
    bool withNetworkClock = false;  // carry HealthTime (world clock over the network)
    bool withFrameClock = false;    // carry FrameHealthTime and FrameDeltaTime
    std::string worldClockUrl = "http://worldclockapi.com/api/json/utc/now";
    std::string probeUrl = "google.com";
    AdSettings ads;
};
