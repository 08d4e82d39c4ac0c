#pragma once
// A full-screen interstitial at every tenth appearance of the result panel; the next one is
// asked for when the player dismisses it.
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

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "InterAds"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    platform::AdHandlerToken closedHandler_;
};
