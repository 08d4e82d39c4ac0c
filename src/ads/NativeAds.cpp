#include "ads/NativeAds.h"

#include "platform/Engine.h"

void NativeAds::onStart() {
    auto* sdk = engine().ads();
    if (sdk) sdk->initialize(idAndroid);
    nativeAdLoaded = false;
    RequestNativeAd();
}

void NativeAds::RequestNativeAd() {
    auto* sdk = engine().ads();
    if (!sdk) return;
    // The SDK keeps the loader alive until its ad has arrived; only the handler is ours to keep.
    auto loader = platform::AdLoaderBuilder(AdUnitId).forCustomNativeAd(TemplateId).build(*sdk);
    loadedHandler_ = loader->customNativeTemplateAdLoaded.attach(
        engine().mainThread(),
        [this](const auto& sender, const auto& args) { HandleCustomNativeAdLoaded(sender, args); });
    loader->load(platform::AdRequest{});
}

void NativeAds::HandleCustomNativeAdLoaded(const std::shared_ptr<platform::AdObject>&,
                                           const platform::CustomNativeAdEventArgs& args) {
    nativeAd = args.nativeAd;
    nativeAdLoaded = true;
}

void NativeAds::fields(platform::FieldVisitor& v) const {
    v.field("AdUnitId", AdUnitId);
    v.field("TemplateId", TemplateId);
    v.field("idAndroid", idAndroid);
    v.field("nativeAdLoaded", nativeAdLoaded);
}
