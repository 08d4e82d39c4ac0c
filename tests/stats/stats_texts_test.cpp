// The card's share of right answers as each language writes a percentage.
#include <gtest/gtest.h>

#include "stats/StatsTexts.h"

TEST(StatsTexts, ThePercentSignSitsWhereEachLanguageWritesIt) {
    EXPECT_EQ(statstexts::ratioLine(statstexts::forLanguage(0), 43, 50), "Doğru oranı %86");
    EXPECT_EQ(statstexts::ratioLine(statstexts::forLanguage(1), 43, 50), "Right answers 86%");
    EXPECT_EQ(statstexts::ratioLine(statstexts::forLanguage(1), 0, 0), "Right answers —");
}
