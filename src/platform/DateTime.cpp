/*
 * Converts between calendar fields, text and one count of ticks, the only state a date-time holds.
 * Building goes through fromParts, which checks the fields and turns the date into a day number;
 * both parsers and the system clock end there. Reading goes the other way: the date comes back
 * from the day number, the time of day from remainders of the ticks. Adding seconds works on the
 * ticks and stops at the calendar's ends.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * TimeSpan::kTicksPerSecond;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysTo1970 = 719'162;

// Days since 1970-01-01 of a civil date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day falls at the end of its year and shifts no later
    // month. 2024-03-01 gives era 5, yoe 24, doy 0, doe 8766, and so day 19783.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil: 19783 gives era 5, doe 8766, yoe 24, doy 0, and so 2024-03-01.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365; otherwise the last days of a cycle would
    // count into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March, so 10 and 11 are January and February, which belong to the following civil
    // year; the next line adds that year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table.
int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `width` decimal digits at `pos`.
bool readDigits(std::string_view s, std::size_t pos, std::size_t width, int& out) {
    // On failure `out` stays untouched. Signs and spaces are refused too.
    if (pos + width > s.size()) return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

}  // namespace

// Rounds to the nearest tick. The product must fit 64 bits, which addSeconds makes sure of before
// calling.
TimeSpan TimeSpan::fromSeconds(double seconds) {
    return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond))));
}

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t subTicks) {
    // The month is tested before daysInMonth uses it; the order matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || subTicks < 0 ||
        subTicks >= TimeSpan::kTicksPerSecond) {
        return std::nullopt;
    }
    const std::int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    DateTime d;
    d.ticks_ = days * kTicksPerDay +
               (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::kTicksPerSecond +
               subTicks;
    return d;
}

DateTime DateTime::systemNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    // tm counts years from 1900 and months from 0. A leap second, 60, is held at 59 because
    // fromParts would refuse it. Nanoseconds divided by 100 are ticks.
    return fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec > 59 ? 59 : local.tm_sec, ts.tv_nsec / 100)
        .value_or(DateTime{});
}

// Expects ticks of 0 or more, since the division truncates toward zero.
DateTime::Civil DateTime::civil() const {
    Civil c{};
    std::int64_t days = ticks_ / kTicksPerDay;
    civilFromDays(days - kDaysTo1970, c.year, c.month, c.day);
    return c;
}

int DateTime::year() const {
    return civil().year;
}
int DateTime::month() const {
    return civil().month;
}
int DateTime::day() const {
    return civil().day;
}
int DateTime::hour() const {
    return static_cast<int>(ticks_ % kTicksPerDay / (3600 * TimeSpan::kTicksPerSecond));
}
int DateTime::minute() const {
    return static_cast<int>(ticks_ / (60 * TimeSpan::kTicksPerSecond) % 60);
}
int DateTime::second() const {
    return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60);
}

DateTime DateTime::addSeconds(double seconds) const {
    // The calendar stops at its ends rather than wrapping: the sum is taken in seconds first, so
    // a jump of any size (or a NaN) cannot overflow the ticks.
    constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    constexpr double kMaxSeconds = static_cast<double>(kMaxTicks) / TimeSpan::kTicksPerSecond;
    DateTime d;
    const double target = static_cast<double>(ticks_) / TimeSpan::kTicksPerSecond + seconds;
    // A NaN fails both range tests below, so it has to leave here.
    if (std::isnan(seconds)) return *this;
    if (target <= 0) return d;
    if (target >= kMaxSeconds) {
        d.ticks_ = kMaxTicks;
        return d;
    }
    // The ticks are added as integers: a double of this size cannot hold single ticks, so `target`
    // just decides the range. The clamp catches a sum that this coarseness let past an end.
    d.ticks_ = ticks_ + TimeSpan::fromSeconds(seconds).ticks();
    d.ticks_ = std::clamp<std::int64_t>(d.ticks_, 0, kMaxTicks);
    return d;
}

std::string DateTime::text() const {
    return std::string(textInPlace().view());
}

DateTime::Text DateTime::textInPlace() const {
    const Civil c = civil();
    Text t;
    const int n = std::snprintf(t.chars, sizeof t.chars, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month,
                                c.day, hour(), minute(), second());
    // snprintf returns the length it wanted, not what it wrote, and a negative number on error,
    // which gives an empty text.
    t.size = n < 0 ? 0 : std::min(static_cast<std::size_t>(n), sizeof t.chars - 1);
    return t;
}

std::string DateTime::textWithMillis() const {
    char buf[8];
    // Truncates, so 9,999,999 ticks read .999 and never carry into the second.
    std::snprintf(buf, sizeof buf, ".%03d",
                  static_cast<int>(ticks_ % TimeSpan::kTicksPerSecond / (TimeSpan::kTicksPerSecond / 1000)));
    return text() + buf;
}

std::optional<DateTime> DateTime::parse(std::string_view s) {
    int y, mo, d, h, mi, se;
    // The length test comes first, as it makes the fixed indexes valid. A well-formed 2024-02-30
    // passes here and is refused by fromParts.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') {
        return std::nullopt;
    }
    if (!readDigits(s, 0, 4, y) || !readDigits(s, 5, 2, mo) || !readDigits(s, 8, 2, d) ||
        !readDigits(s, 11, 2, h) || !readDigits(s, 14, 2, mi) || !readDigits(s, 17, 2, se)) {
        return std::nullopt;
    }
    return fromParts(y, mo, d, h, mi, se);
}

std::optional<DateTime> DateTime::parseIsoMinutes(std::string_view s) {
    int y, mo, d, h, mi;
    // Exactly 16 characters, so a text with seconds or a zone suffix is refused and must be cut
    // before the call.
    if (s.size() != 16 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != 't') || s[13] != ':') {
        return std::nullopt;
    }
    if (!readDigits(s, 0, 4, y) || !readDigits(s, 5, 2, mo) || !readDigits(s, 8, 2, d) ||
        !readDigits(s, 11, 2, h) || !readDigits(s, 14, 2, mi)) {
        return std::nullopt;
    }
    return fromParts(y, mo, d, h, mi, 0);
}

}  // namespace platform
