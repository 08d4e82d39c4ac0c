#pragma once
// The ads the simulated network shows now, in the draw list's terms. The window and the browser
// page both draw from it.
#include <vector>

#include "services/SimulatedAdNetwork.h"
#include "view/Input.h"

namespace window {

// Fills `out` (its room is reused) with what `network` shows; nothing without a network.
inline void screenAdsOf(const SimulatedAdNetwork* network, std::vector<ScreenAd>& out) {
    out.clear();
    if (!network) return;
    // Kept from call to call, so reading the ads every frame allocates nothing.
    thread_local std::vector<AdOnScreen> shown;
    network->onScreen(shown);
    for (const AdOnScreen& a : shown) {
        ScreenAd ad;
        ad.box = Box{a.x, a.y, a.width, a.height};
        ad.progress = a.progress;
        switch (a.kind) {
            case AdOnScreen::Kind::Banner:
                ad.kind = ScreenAd::Kind::Banner;
                break;
            case AdOnScreen::Kind::MediumRectangle:
                ad.kind = ScreenAd::Kind::MediumRectangle;
                break;
            case AdOnScreen::Kind::Interstitial:
                ad.kind = ScreenAd::Kind::Interstitial;
                break;
            case AdOnScreen::Kind::RewardedVideo:
                ad.kind = ScreenAd::Kind::RewardedVideo;
                break;
        }
        out.push_back(ad);
    }
}

}  // namespace window
