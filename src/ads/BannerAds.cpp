#include "ads/BannerAds.h"

#include "platform/Engine.h"
#include "quiz/Buttons.h"

// The views would otherwise outlive a scene reload, and a rectangle left up by the old scene
// would stay over the new one for good; the new component makes its own pair.
BannerAds::~BannerAds() {
    if (banner) banner->destroy();
    if (banner2) banner2->destroy();
}

void BannerAds::requestBanner() {
    auto* sdk = engine().ads();
    if (sdk) {
        banner = sdk->createBannerView(idAndroid, platform::AdSize::Banner, platform::AdPosition::Bottom);
        banner->load(platform::AdRequest{});
        banner->show();
        banner2 = sdk->createBannerView(idAndroid2, platform::AdSize::MediumRectangle,
                                        platform::AdPosition::Center);
        banner2->load(platform::AdRequest{});
        banner2->hide();
    }
    girdi = false;
}

void BannerAds::onStart() {
    requestBanner();
    girdi = false;
}

void BannerAds::onFrame() {
    auto* hub = peer<Buttons>();
    if (!hub || !hub->levelUp) return;
    // Never under a tapping finger: the tap on that opened the panel may land where the rectangle
    // comes (the wide layout's next button lies partly under it), so it waits a second after it.
    const bool settled =
        engine().time().realtimeSinceStartup - engine().lastClickRealtime() >= kAfterTapSeconds;
    if (hub->levelUp->shown && !girdi && settled) {
        if (banner2) banner2->show();
        girdi = true;
    }
    if (!hub->levelUp->shown && girdi) {
        if (banner2) banner2->hide();
        girdi = false;
    }
}

void BannerAds::fields(platform::FieldVisitor& v) const {
    v.field("idAndroid", idAndroid);
    v.field("idAndroid2", idAndroid2);
    v.field("girdi", girdi);
}
