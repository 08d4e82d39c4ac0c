#pragma once
// A full-screen interstitial at every tenth result: it hears each round's end and counts the ones
// whose result card comes up (an answer that moves the level shows the level panel instead, so it sits after
// Score). The next interstitial is asked for when the player dismisses one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdsSdk.h"
#include "platform/Scene.h"

class InterAds : public platform::Component {
  public:
    // Results counted before an interstitial is asked to show.
    static constexpr std::int32_t kResultsPerInterstitial = 10;

    std::shared_ptr<platform::InterstitialAd> inter;
    std::string idAndroid;
    std::int32_t girdi = 0;  // appearances counted towards the next interstitial
    bool girBool = false;    // the appearance now on screen has been counted

    void Request();
    void Show();
    void interClosed(const std::shared_ptr<platform::AdObject>& sender, const platform::AdEventArgs& e);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "InterAds"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    platform::AdHandlerToken closedHandler_;
    bool roundEnded_ = false;  // a round ended since the last frame step
};
