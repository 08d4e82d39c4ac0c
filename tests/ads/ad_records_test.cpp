// The list of calls the game made on the simulated network is emptied only by the driver's dump;
// a window session never reads it, so it keeps only the most recent calls.
#include <gtest/gtest.h>

#include "platform/RecentRecords.h"
#include "services/SimulatedAdNetwork.h"

namespace {

TEST(AdCallRecords, A100000AnswerSessionKeepsOnlyTheLatestCalls) {
    SimulatedAdNetwork ads;
    constexpr std::size_t kCapacity = platform::RecentRecords<AdCall>::kCapacity;
    // An interstitial after every tenth answer: created, loaded, shown, then given up.
    constexpr int kInterstitials = 100000 / 10;
    for (int n = 0; n < kInterstitials; ++n) {
        auto inter = ads.createInterstitial("inter-" + std::to_string(n));
        inter->load(platform::AdRequest{});
        inter->show();
    }
    const auto calls = ads.takeCalls();
    ASSERT_EQ(calls.size(), kCapacity);
    EXPECT_EQ(calls.back().id, "inter-" + std::to_string(kInterstitials - 1));
    EXPECT_EQ(calls.back().call, "interstitial.show");
    // What a reader takes is gone: the next read starts afresh.
    EXPECT_TRUE(ads.takeCalls().empty());
}

}  // namespace
