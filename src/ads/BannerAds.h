#pragma once
// Two banners: the bottom one for the whole run, and a medium rectangle in the centre while the
// level panel is shown, from a second after the last tap on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdsSdk.h"
#include "platform/Scene.h"

class BannerAds : public platform::Component {
  public:
    std::shared_ptr<platform::BannerView> banner;   // bottom banner
    std::shared_ptr<platform::BannerView> banner2;  // medium rectangle
    std::string idAndroid;                          // bottom banner's ad unit
    std::string idAndroid2;                         // medium rectangle's ad unit
    bool girdi = false;                             // the medium rectangle is up
    static constexpr float kAfterTapSeconds = 1;    // the rectangle comes no sooner after a tap

    ~BannerAds() override;
    void requestBanner();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "BannerAds"; }
    void fields(platform::FieldVisitor& v) const override;
};
