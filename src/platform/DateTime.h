#pragma once
// The engine's local date-time: 100 ns ticks since 0001-01-01 00:00:00, local time, no zone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The difference of two date-times.
class TimeSpan {
  public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    static TimeSpan fromSeconds(double seconds);

    constexpr std::int64_t ticks() const { return ticks_; }
    // Seconds of the span: its whole length, with sign.
    double totalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    // Whole minutes, truncated toward zero (150 s -> 2, -30 s -> 0).
    std::int32_t wholeMinutes() const { return static_cast<std::int32_t>(ticks_ / (60 * kTicksPerSecond)); }
    // Seconds component in -59..59 with the span's sign (59.7 s -> 59, 60.2 s -> 0, -1.2 s -> -1).
    std::int32_t secondsComponent() const {
        return static_cast<std::int32_t>((ticks_ / kTicksPerSecond) % 60);
    }

    auto operator<=>(const TimeSpan&) const = default;

  private:
    std::int64_t ticks_ = 0;
};

class DateTime {
  public:
    constexpr DateTime() = default;
    static constexpr DateTime minValue() { return DateTime{}; }
    static DateTime fromTicks(std::int64_t ticks) {
        DateTime d;
        d.ticks_ = ticks;
        return d;
    }
    // Returns nothing for a date or time outside the calendar (month 13, 25 o'clock, year 0).
    static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, std::int64_t subTicks = 0);
    // The system's local now, from the real clock.
    static DateTime systemNow();

    std::int64_t ticks() const { return ticks_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;

    DateTime addSeconds(double seconds) const;
    TimeSpan operator-(const DateTime& earlier) const { return TimeSpan(ticks_ - earlier.ticks_); }
    auto operator<=>(const DateTime&) const = default;

    // The stored text form: "YYYY-MM-DD HH:MM:SS", local time to the whole second, no zone.
    std::string text() const;
    // The same text in a buffer of its own, for writing it with no text built on the heap.
    struct Text {
        char chars[32] = {};
        std::size_t size = 0;
        std::string_view view() const { return {chars, size}; }
    };
    Text textInPlace() const;
    // The text form with milliseconds, for the driver's dump.
    std::string textWithMillis() const;
    // Parses the stored text form exactly; anything else reads as absent.
    static std::optional<DateTime> parse(std::string_view text);
    // Parses an ISO 8601 "YYYY-MM-DDTHH:MM" (the world clock's form); seconds default to 0.
    static std::optional<DateTime> parseIsoMinutes(std::string_view text);

  private:
    struct Civil {
        int year, month, day;
    };
    Civil civil() const;
    std::int64_t ticks_ = 0;
};

}  // namespace platform
