#include "ads/BannerAds.h"
#include "ads/InterAds.h"
#include "ads/NativeAds.h"
#include "ads/RewardedVideo.h"
#include "game/SceneKit.h"
#include "game/SceneParts.h"

namespace {

void bindShowAds(platform::Engine& engine, platform::Button& button) {
    button.addListener([&engine] {
        if (auto* c = engine.findComponent<RewardedVideo>()) c->ShowAds();
    });
}

}  // namespace

void buildAdsScene(SceneContext& ctx) {
    const AdSettings& ads = ctx.settings.ads;
    if (auto* c = ctx.root.findComponent<BannerAds>()) {
        c->idAndroid = ads.bannerUnit;
        c->idAndroid2 = ads.mediumRectangleUnit;
    }
    if (auto* c = ctx.root.findComponent<InterAds>()) c->idAndroid = ads.interstitialUnit;
    NativeAds::AdUnitId = ads.nativeUnit;
    NativeAds::TemplateId = ads.nativeTemplateId;
    if (auto* c = ctx.root.findComponent<NativeAds>()) c->idAndroid = ads.applicationId;

    // The refill offer beside the lives; interactable only while a video is ready.
    auto& up = scenekit::button(ctx.canvas, "RewardedVideo.upButton");
    up.interactable = false;
    bindShowAds(ctx.engine, up);
    if (auto* c = ctx.root.findComponent<RewardedVideo>()) {
        c->id = ads.rewardedVideoUnit;
        c->upButton = &up;
    }
    // The level panel's own offer, made with the quiz view.
    if (auto* o = ctx.engine.find("Buttons.rewardButton")) {
        if (auto* reward = o->widgetAs<platform::Button>()) bindShowAds(ctx.engine, *reward);
    }
}
