// The day's ten: which questions a date brings, the calendar's rules over the saved record, and
// the text a player shares.
#include <gtest/gtest.h>

#include <set>

#include "daily/DailyPicker.h"
#include "daily/DailyRecord.h"
#include "daily/DailyTexts.h"
#include "quiz/BankData.h"

namespace {

std::int32_t dayOf(int y, int m, int d) {
    return daily::dayNumber(*platform::DateTime::fromParts(y, m, d, 13, 30));
}

const std::int32_t kTurkishBank = static_cast<std::int32_t>(bankdata::turkish().size());
const std::int32_t kEnglishBank = static_cast<std::int32_t>(bankdata::english().size());

}  // namespace

TEST(DailyPicker, DayNumbersFollowTheLocalDate) {
    EXPECT_EQ(dayOf(1, 1, 1), 0);
    EXPECT_EQ(dayOf(2026, 12, 26) - dayOf(2026, 12, 25), 1);
    EXPECT_EQ(dayOf(2027, 1, 1) - dayOf(2026, 12, 31), 1);
    EXPECT_EQ(daily::dayNumber(*platform::DateTime::fromParts(2026, 12, 25, 0, 0, 0)),
              daily::dayNumber(*platform::DateTime::fromParts(2026, 12, 25, 23, 59, 59)));
    EXPECT_EQ(daily::dayStart(dayOf(2026, 12, 25)).text(), "2026-12-25 00:00:00");
}

// Pinned: the same date must bring the same ten on every device and in every build, so a change
// here changes every player's day.
TEST(DailyPicker, ADateBringsTheSameTenEverywhere) {
    const auto day = dayOf(2026, 12, 25);
    EXPECT_EQ(daily::positionsOf(day, kTurkishBank, 0), daily::positionsOf(day, kTurkishBank, 0));
    EXPECT_EQ(daily::positionsOf(day, 399, 0),
              (std::vector<std::int32_t>{261, 347, 287, 258, 325, 215, 299, 117, 210, 41}));
    EXPECT_EQ(daily::positionsOf(day, 300, 1),
              (std::vector<std::int32_t>{30, 63, 183, 65, 237, 222, 272, 11, 32, 85}));
    EXPECT_NE(daily::positionsOf(day, 300, 0), daily::positionsOf(day, 300, 1));
}

TEST(DailyPicker, DaysInARowWalkTheWholeBankBeforeAnyComesBack) {
    for (auto [bank, dil] : {std::pair{kTurkishBank, 0}, std::pair{kEnglishBank, 1}}) {
        ASSERT_GE(bank, 100);
        const auto order = daily::bankOrder(bank, dil);
        EXPECT_EQ(std::set<std::int32_t>(order.begin(), order.end()).size(), static_cast<std::size_t>(bank));
        for (auto first : {dayOf(2026, 12, 25), dayOf(2027, 2, 27), dayOf(2030, 6, 1)}) {
            std::set<std::int32_t> seen;
            const std::int32_t days = bank / 10;
            for (std::int32_t d = 0; d < days; ++d) {
                for (auto p : daily::positionsOf(first + d, bank, dil)) {
                    EXPECT_GE(p, 0);
                    EXPECT_LT(p, bank);
                    seen.insert(p);
                }
            }
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(days * 10))
                << "bank " << dil << " from day " << first;
        }
    }
    EXPECT_EQ(daily::positionsOf(dayOf(2026, 12, 25), 4, 0).size(), 4u);
    EXPECT_TRUE(daily::positionsOf(dayOf(2026, 12, 25), 0, 0).empty());
}
