#include "AdsFixture.h"
#include "ads/AdSettings.h"
#include "ads/NativeAds.h"

namespace {

class NativeAdsTest : public AdsTest {};

TEST_F(NativeAdsTest, TheSdkIsInitialisedOncePerSetUpBeforeTheNativeRequest) {
    for (int run = 0; run < 2; ++run) {
        h.load();
        frame();
        std::vector<std::string> order;
        for (auto& c : calls) {
            if (c.call == "sdk.initialize" || c.call.starts_with("native.")) order.push_back(c.call);
        }
        EXPECT_EQ(order, (std::vector<std::string>{"sdk.initialize", "native.createLoader", "native.load"}));
        auto init =
            std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.call == "sdk.initialize"; });
        ASSERT_NE(init, calls.end());
        EXPECT_EQ(init->id, AdSettings::kTestApplicationId);
        calls.clear();
    }
}

TEST_F(NativeAdsTest, TheAdIsHeldOnceItArrives) {
    h.ads->setLatency(1);
    start();
    auto& native = h.get<NativeAds>();
    frame(30);
    EXPECT_FALSE(native.nativeAdLoaded);
    EXPECT_EQ(native.nativeAd, nullptr);

    frame(60);
    EXPECT_TRUE(native.nativeAdLoaded);
    ASSERT_NE(native.nativeAd, nullptr);
    EXPECT_EQ(native.nativeAd->templateId(), AdSettings::kTestNativeTemplate);
    for (auto& a : h.ads->onScreen())
        EXPECT_EQ(a.kind, platform::AdOnScreen::Kind::Banner) << "nothing draws it";
}

TEST_F(NativeAdsTest, AFailedLoadLeavesNothingLoaded) {
    h.ads->setFill(false);
    start();
    frame(10);
    EXPECT_FALSE(h.get<NativeAds>().nativeAdLoaded);
    EXPECT_EQ(h.get<NativeAds>().nativeAd, nullptr);
}

}  // namespace
