// Date-times: the span measures the lives clock uses, and the stored text form.
#include <gtest/gtest.h>

#include "platform/DateTime.h"

using platform::DateTime;
using platform::TimeSpan;

// Checks date-time arithmetic and its text forms against fixed examples. Spans come from
// subtracting two date-times, and parsing gives an optional that is empty for text it does not
// accept.
TEST(TimeSpanMeasures, MatchTheLivesClockExamples) {
    // Both parts are cut toward zero and carry the sign: -150 s is -2 minutes and -30 seconds,
    // while 59.7 s is 0 and 59. Minutes do not roll over into hours, so 10805 s is 180 and 5.
    const struct {
        double seconds;
        std::int32_t minutes, secondsComponent;
    } cases[] = {
        {150, 2, 30}, {-30, 0, -30}, {59.7, 0, 59},   {60.2, 1, 0},
        {-0.4, 0, 0}, {-1.2, 0, -1}, {-150, -2, -30}, {3600 * 3 + 5, 180, 5},
    };
    const DateTime base = *DateTime::parse("2026-12-23 15:00:00");
    for (const auto& c : cases) {
        const TimeSpan span = base.addSeconds(c.seconds) - base;
        EXPECT_DOUBLE_EQ(span.totalSeconds(), c.seconds) << c.seconds;
        EXPECT_EQ(span.wholeMinutes(), c.minutes) << c.seconds;
        EXPECT_EQ(span.secondsComponent(), c.secondsComponent) << c.seconds;
    }
}

TEST(DateTimeText, RoundTripsToTheWholeSecondIncludingTheMinimum) {
    for (const char* text :
         {"0001-01-01 00:00:00", "2026-12-23 15:00:00", "2024-02-29 23:59:59", "9999-12-31 23:59:59"}) {
        auto parsed = DateTime::parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->text(), text);
    }
    EXPECT_EQ(DateTime::minValue().text(), "0001-01-01 00:00:00");
    const DateTime withFraction = DateTime::parse("2026-12-23 15:00:00")->addSeconds(1.75);
    // The text form cuts the fraction instead of rounding it, so 1.75 s past the minute reads 01,
    // not 02; the value itself still holds the .750.
    EXPECT_EQ(withFraction.text(), "2026-12-23 15:00:01");
    EXPECT_EQ(withFraction.textWithMillis(), "2026-12-23 15:00:01.750");
}

// The shape alone is not enough: the day must exist in its month and year, so 29 February fails in
// 2023 but passes above in 2024. Year 0, hour 24 and a trailing space fail too.
TEST(DateTimeText, ReadsAnythingElseAsAbsent) {
    for (const char* text :
         {"", "garbage", "2026-13-01 00:00:00", "2026-02-30 00:00:00", "2023-02-29 10:00:00",
          "2026-12-23 24:00:00", "2026-12-23T15:00:00", "0000-01-01 00:00:00", "23.12.2026 15:00:00",
          "2026-12-23 15:00:00 ", "2026-12-2x 15:00:00"}) {
        EXPECT_FALSE(DateTime::parse(text)) << text;
    }
}

TEST(DateTimeText, ParsesTheWorldClockForm) {
    auto t = DateTime::parseIsoMinutes("2026-12-23T12:34");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text(), "2026-12-23 12:34:00");
    // The "T" and both minute digits are required.
    EXPECT_FALSE(DateTime::parseIsoMinutes("2026-12-23 12:34"));
    EXPECT_FALSE(DateTime::parseIsoMinutes("2026-12-23T12:3"));
}

TEST(DateTimeArithmetic, CrossesDaysAndYears) {
    auto t = *DateTime::parse("2026-12-31 23:59:30");
    EXPECT_EQ(t.addSeconds(45).text(), "2027-01-01 00:00:15");
    EXPECT_EQ(t.addSeconds(-86400).text(), "2026-12-30 23:59:30");
    // 90 s is one and a half minutes, cut to 1.
    EXPECT_EQ((t.addSeconds(90) - t).wholeMinutes(), 1);
    // The calendar's ends hold instead of wrapping.
    EXPECT_EQ(DateTime::minValue().addSeconds(-5).text(), "0001-01-01 00:00:00");
}
