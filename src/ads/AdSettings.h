#pragma once
// Scene settings of the ad components: the application id, ad unit ids and template id.
// The defaults are the simulated ad network's own test ids, so a build that nobody configured
// asks only for test ads; a release build sets the game's own ids here.
#include <string>
#include <vector>

struct AdSettings {
    // The simulated network's test ids: "simads-" ids for the application and the four units,
    // and a path-form unit of 33 characters for the custom native ad.
    static constexpr const char* kTestApplicationId = "simads-app-test-0001";
    static constexpr const char* kTestBannerUnit = "simads-unit-test-banner";
    static constexpr const char* kTestMediumRectangleUnit = "simads-unit-test-rectangle";
    static constexpr const char* kTestInterstitialUnit = "simads-unit-test-interstitial";
    static constexpr const char* kTestRewardedVideoUnit = "simads-unit-test-rewarded";
    static constexpr const char* kTestCustomNativeUnit = "/simads/test/custom-native-000001";
    static constexpr const char* kTestNativeTemplate = "simads-template-01";

    // Every id the simulated network accepts as a test id; it serves nothing else.
    static std::vector<std::string> simulatedTestIds() {
        return {kTestApplicationId,    kTestBannerUnit,        kTestMediumRectangleUnit,
                kTestInterstitialUnit, kTestRewardedVideoUnit, kTestCustomNativeUnit};
    }

    std::string applicationId = kTestApplicationId;
    std::string bannerUnit = kTestBannerUnit;                    // the bottom banner
    std::string mediumRectangleUnit = kTestMediumRectangleUnit;  // the rectangle over the level panel
    std::string interstitialUnit = kTestInterstitialUnit;
    std::string rewardedVideoUnit = kTestRewardedVideoUnit;
    std::string nativeUnit = kTestCustomNativeUnit;
    std::string nativeTemplateId = kTestNativeTemplate;
};
