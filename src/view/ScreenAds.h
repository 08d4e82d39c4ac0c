#pragma once
// The ads the engine's ads SDK shows now, in the draw list's terms. The window and the browser
// page both draw from it.
#include <vector>

#include "platform/AdsSdk.h"
#include "view/Input.h"

namespace window {

// Fills `out` (its room is reused) with what `sdk` shows; nothing without an SDK.
inline void screenAdsOf(const platform::AdsSdk* sdk, std::vector<ScreenAd>& out) {
    out.clear();
    if (!sdk) return;
    // Kept from call to call, so reading the ads every frame allocates nothing.
    thread_local std::vector<platform::AdOnScreen> shown;
    sdk->onScreen(shown);
    for (const platform::AdOnScreen& a : shown) {
        ScreenAd ad;
        ad.box = Box{a.x, a.y, a.width, a.height};
        ad.progress = a.progress;
        switch (a.kind) {
            case platform::AdOnScreen::Kind::Banner:
                ad.kind = ScreenAd::Kind::Banner;
                break;
            case platform::AdOnScreen::Kind::MediumRectangle:
                ad.kind = ScreenAd::Kind::MediumRectangle;
                break;
            case platform::AdOnScreen::Kind::Interstitial:
                ad.kind = ScreenAd::Kind::Interstitial;
                break;
            case platform::AdOnScreen::Kind::RewardedVideo:
                ad.kind = ScreenAd::Kind::RewardedVideo;
                break;
        }
        out.push_back(ad);
    }
}

}  // namespace window
