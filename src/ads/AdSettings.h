#pragma once
// Scene settings of the ad components: the application id, ad unit ids and template id.
// The defaults are the ad network's public test ids, so a build that nobody configured never
// asks for live ads; a release build sets the game's own ids here.
#include <string>

struct AdSettings {
    // The ad network's published test ids.
    static constexpr const char* kTestApplicationId = "ca-app-pub-3940256099942544~3347511713";
    static constexpr const char* kTestBannerUnit = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestRewardedVideoUnit = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* kTestCustomNativeUnit = "/6499/example/native";
    static constexpr const char* kSampleNativeTemplate = "10085730";

    std::string applicationId = kTestApplicationId;
    std::string bannerUnit = kTestBannerUnit;           // the bottom banner
    std::string mediumRectangleUnit = kTestBannerUnit;  // the rectangle over the level panel
    std::string interstitialUnit = kTestInterstitialUnit;
    std::string rewardedVideoUnit = kTestRewardedVideoUnit;
    std::string nativeUnit = kTestCustomNativeUnit;
    std::string nativeTemplateId = kSampleNativeTemplate;
};
