#pragma once
// The simulated ad network behind the engine's ads SDK interface: no real network is reached.
//
// - It serves only its own test ids (setTestIds); every other unit goes unfilled.
// - Loads complete `latency` seconds of real time after they are asked (0: by the next frame) and
//   succeed or fail by the fill setting at the moment they were asked.
// - A shown interstitial or video stays up until the player closes it. A video earns its reward
//   once it has played to its end (`videoLength` seconds of real time, or watch()).
// - The network's state belongs to the main thread: the game's calls, beforeFrame(), watch() and
//   close() all come from there. Its events go out through the handlers' queues (see AdsSdk.h),
//   so the game handles them at the start of the next frame.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/AdsSdk.h"

// One call the game made on the SDK, as the driver's dump lists it.
struct AdCall {
    std::string call;   // "banner.show", "interstitial.load", ...
    std::string id;     // the ad unit id (or application id) it was made with
    bool test = false;  // the id is one of the network's test ids
};

class SimulatedAdNetwork : public platform::AdsSdk {
  public:
    SimulatedAdNetwork();
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // The ids the network accepts as its test ids. It serves only these: a load of any other unit
    // never fills, and every call says whether its id was a test id.
    void setTestIds(std::vector<std::string> ids);
    // Later loads of test units succeed (fill on) or fail.
    void setFill(bool fill);
    // Later loads complete this many seconds of real time after they are asked.
    void setLatency(double seconds);
    // Seconds of real time a shown video plays before it earns its reward; 0: only watch() ends it.
    void setVideoLength(double seconds);
    // The reward a watched video reports.
    void setReward(std::string type, double amount);

    // The player watches the showing video to its end / dismisses the showing ad.
    // Return false when nothing is showing.
    bool watch();
    bool close();
    std::vector<platform::AdOnScreen> onScreen() const;
    std::vector<AdCall> takeCalls();

    // ---- the SDK
    void initialize(const std::string& applicationId) override;
    std::shared_ptr<platform::BannerView> createBannerView(const std::string& adUnitId, platform::AdSize size,
                                                           platform::AdPosition position) override;
    std::shared_ptr<platform::InterstitialAd> createInterstitial(const std::string& adUnitId) override;
    platform::RewardedVideoAd& rewardedVideo() override;
    std::shared_ptr<platform::CustomNativeAdLoader> createCustomNativeAdLoader(
        const std::string& adUnitId, const std::vector<std::string>& templateIds) override;
    bool coversScreen() const override;
    // Every ad it shows, since nothing else draws them; reusing `out`'s room, it allocates
    // nothing once the list has held as many ads.
    void onScreen(std::vector<platform::AdOnScreen>& out) const override;
    bool closeShown() override { return close(); }
    // Finishes the loads that are due and plays the showing video on.
    void beforeFrame(double realTime) override;
    void setScreenSize(float width, float height) override {
        screenW_ = width;
        screenH_ = height;
    }

    struct Core;

  private:
    std::shared_ptr<Core> core_;
    float screenW_ = 405, screenH_ = 720;  // a phone held upright until the front end says
};
