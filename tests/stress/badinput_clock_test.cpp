// Clock moves far beyond the calendar, from the driver's `wait` and `clock` (and so from any
// caller of DateTime::addSeconds): the clock should stop at the calendar's end.
#include <gtest/gtest.h>

#include "DriverRun.h"
#include "platform/DateTime.h"

namespace {

TEST(BadInput, AClockMovedAcrossTheWholeCalendarStopsAtItsEnds) {
    const auto start = *platform::DateTime::parse("2026-12-23 15:00:00");
    EXPECT_EQ(start.addSeconds(4e11).text(), "9999-12-31 23:59:59");
    EXPECT_EQ(start.addSeconds(-4e11).text(), "0001-01-01 00:00:00");
}

// Found by the date-time fuzzer: a jump of about 8.6e11 seconds or more used to overflow the
// tick sum and wrap the clock back to year 1.
TEST(BadInput, AClockMovedFarForwardStopsAtTheCalendarsEndNotItsStart) {
    const auto start = *platform::DateTime::parse("2026-12-23 15:00:00");
    EXPECT_EQ(start.addSeconds(9e11).text(), "9999-12-31 23:59:59");
    EXPECT_EQ(start.addSeconds(1e300).text(), "9999-12-31 23:59:59");
    TempDir data;
    auto run = runDriver("wait 900000000000\ndump\n", data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(run.dumps().at(0)["clock"], "9999-12-31 23:59:59.999");
}

}  // namespace
