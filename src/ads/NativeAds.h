#pragma once
// Sets the ads SDK up for the whole game and pre-loads one custom native template ad, which
// nothing draws.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdsSdk.h"
#include "platform/Scene.h"

class NativeAds : public platform::Component {
  public:
    // Fixed for the class; the scene writes them once from the ad settings.
    static inline std::string AdUnitId;
    static inline std::string TemplateId;
    std::string idAndroid;  // the game's application id
    bool nativeAdLoaded = false;
    std::shared_ptr<platform::CustomNativeTemplateAd> nativeAd;

    void RequestNativeAd();
    void HandleCustomNativeAdLoaded(const std::shared_ptr<platform::AdObject>& sender,
                                    const platform::CustomNativeAdEventArgs& args);

    void onStart() override;
    const char* typeName() const override { return "NativeAds"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    platform::AdHandlerToken loadedHandler_;
};
