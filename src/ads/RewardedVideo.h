#pragma once
// A rewarded video that refills the lives to their maximum. Its two buttons are interactable
// only while a video is ready; the next video is asked for after every close.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AdsSdk.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

class RewardedVideo : public platform::Component {
  public:
    // The process's one video object, owned by the SDK; it outlives the scene.
    platform::RewardedVideoAd* rAd = nullptr;
    std::string id;
    platform::Button* upButton = nullptr;  // the refill offer beside the lives
    std::int32_t count = 0;

    void RequestAds();
    void ShowAds();
    void VideoRewarded(const std::shared_ptr<platform::AdObject>& sender, const platform::AdReward& e);
    void VideoClosed(const std::shared_ptr<platform::AdObject>& sender, const platform::AdEventArgs& e);
    void Reward();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "RewardedVideo"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void setRewardButton(bool interactable);
    void setUpButton(bool interactable);

    // Held for the component's life: after a scene reload only the live component hears the video.
    platform::AdHandlerToken rewardedHandler_;
    platform::AdHandlerToken closedHandler_;
};
