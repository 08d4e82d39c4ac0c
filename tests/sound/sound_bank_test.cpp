// The synthesized sounds: every outcome has one, short, audible, inside the mixer's headroom and
// without a click at either end.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "sound/SoundBank.h"

namespace {

TEST(SoundBank, EveryOutcomeHasAShortCleanSound) {
    const auto clips = sounds::synthesize();
    std::set<std::string> names;
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.name);
        names.insert(clip.name);
        const double seconds = static_cast<double>(clip.samples.size()) / sounds::kSampleRate;
        EXPECT_GT(seconds, 0.01);
        EXPECT_LT(seconds, 1.0);
        float peak = 0;
        for (float s : clip.samples) {
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_LE(peak, 0.6f + 1e-6f) << "room for a few sounds at once";
        EXPECT_GT(peak, 0.1f) << "audible";
        EXPECT_LT(std::abs(clip.samples.front()), 0.05f);
        EXPECT_LT(std::abs(clip.samples.back()), 0.05f);
    }
    EXPECT_EQ(names,
              (std::set<std::string>{sounds::kRight, sounds::kWrong, sounds::kTimeout, sounds::kTick,
                                     sounds::kLevelUp, sounds::kLevelDown, sounds::kLife, sounds::kRankUp,
                                     sounds::kRankDown, sounds::kButton, sounds::kReward}));
}

}  // namespace
