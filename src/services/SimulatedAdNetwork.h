#pragma once
// The simulated ad network behind the engine's ads SDK interface: no real network is reached.
#include <string>
#include <vector>

#include "platform/AdsSdk.h"

// One call the game made on the SDK, as the driver's dump lists it.
struct AdCall {
    std::string call;  // "banner.show", "interstitial.load", ...
    std::string id;    // the ad unit id (or application id) it was made with
};

// An ad the player sees now, for the window to draw (in layout units of the 405 x 720 canvas).
struct AdOnScreen {
    enum class Kind { Banner, MediumRectangle, Interstitial, RewardedVideo } kind = Kind::Banner;
    std::string adUnitId;
    float x = 0, y = 0, width = 0, height = 0;  // top-left corner and size
    float progress = 0;                          // rewarded video: 0 to 1 of its play time
};

class SimulatedAdNetwork : public platform::AdsSdk {
public:
    // Later loads succeed (fill on) or fail.
    void setFill(bool fill) { fill_ = fill; }
    // Later loads complete this many seconds of real time after they are asked.
    void setLatency(double seconds) { latency_ = seconds; }
    // The player watches the showing video to its end / dismisses the showing ad.
    // Return false when nothing is showing.
    bool watch() { return false; }
    bool close() { return false; }
    // Called before every frame with the engine's real time since start.
    void beforeFrame(double /*realTime*/) {}
    std::vector<AdOnScreen> onScreen() const { return {}; }
    std::vector<AdCall> takeCalls() { return std::exchange(calls_, {}); }

private:
    bool fill_ = true;
    double latency_ = 0;
    std::vector<AdCall> calls_;
};
