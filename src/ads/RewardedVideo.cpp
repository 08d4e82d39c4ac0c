#include "ads/RewardedVideo.h"

#include "events/RewardEarned.h"
#include "platform/Engine.h"
#include "quiz/Buttons.h"

void RewardedVideo::setRewardButton(bool interactable) {
    auto* hub = peer<Buttons>();
    if (hub && hub->rewardButton) hub->rewardButton->interactable = interactable;
}

void RewardedVideo::setUpButton(bool interactable) {
    if (upButton) upButton->interactable = interactable;
}

void RewardedVideo::onStart() {
    auto* sdk = engine().ads();
    rAd = sdk ? &sdk->rewardedVideo() : nullptr;
    setRewardButton(false);
    setUpButton(false);
    if (!rAd) return;
    rewardedHandler_ = rAd->rewarded.attach(
        engine().mainThread(), [this](const auto& sender, const auto& e) { VideoRewarded(sender, e); });
    closedHandler_ = rAd->closed.attach(
        engine().mainThread(), [this](const auto& sender, const auto& e) { VideoClosed(sender, e); });
    RequestAds();
}

void RewardedVideo::onFrame() {
    if (!rAd) return;
    auto* hub = peer<Buttons>();
    if (hub && hub->levelUp && hub->levelUp->shown) {
        const bool loaded = rAd->isLoaded();
        setRewardButton(loaded);
        setUpButton(loaded);
    }
    setUpButton(rAd->isLoaded());
}

void RewardedVideo::RequestAds() {
    if (rAd) rAd->load(platform::AdRequest{}, id);
}

void RewardedVideo::ShowAds() {
    if (rAd) rAd->show();
}

void RewardedVideo::VideoRewarded(const std::shared_ptr<platform::AdObject>&, const platform::AdReward&) {
    Reward();
}

void RewardedVideo::VideoClosed(const std::shared_ptr<platform::AdObject>&, const platform::AdEventArgs&) {
    RequestAds();
}

void RewardedVideo::Reward() {
    setRewardButton(false);
    setUpButton(false);
    engine().signal<events::RewardEarned>().emit({});
}

void RewardedVideo::fields(platform::FieldVisitor& v) const {
    v.field("id", id);
    v.field("count", count);
}
