#pragma once
// The arithmetic of the refill clocks, alike for all three lives controllers: the minute a life
// takes, stored times read back, whole minutes and the carried rest of a span, and the frame
// clocks' look at the stored period.
#include <cstdint>

#include "platform/DateTime.h"
#include "platform/DeviceClock.h"
#include "platform/PreferenceStore.h"

class LivesState;

namespace lives {

// The minute a life takes to come back: each refill period, and each countdown to the next life.
inline constexpr float kSecondsPerLife = 60;

// A stored time; a text the clock cannot read (another regional format, a damaged store) counts
// as absent and the value held stays.
platform::DateTime readDate(const platform::PreferenceStore& store, const char* key,
                            platform::DateTime current);

// health + more, capped at the maximum. The sum is taken wide, so a huge pending count caps
// instead of wrapping.
std::int32_t cappedLives(std::int32_t health, std::int32_t more, std::int32_t healthMax);

// Seconds of a span past its whole minutes, without sign: the partial minute a catch-up carries.
float minuteCarry(platform::TimeSpan span);

// Whole minutes of a span. A clock thousands of years away from the period start (a lost "fT"
// reads as year 1) would not fit the count, so it stops at the int limits instead of wrapping.
std::int32_t clampedWholeMinutes(platform::TimeSpan span);

// Lives due from a period that began `sinceStart` and ended `pastEnd` ago: its own, and one for
// every whole minute after its end. A start that reads as year 1 (lost) gives its whole minutes,
// more than any maximum.
std::int32_t livesDue(platform::TimeSpan sinceStart, platform::TimeSpan pastEnd);

// The frame clocks' look at the stored period, against the device clock's `now`. A period still
// running counts one life to come and the seconds left; an ended one counts its whole minutes and
// the seconds to the next minute. True when the period has ended with at least one whole minute
// to give.
bool checkPeriod(LivesState& state, platform::DateTime now, std::int32_t& healthP, float& timer);

// The frame clocks' start: "yeni" read with the field as its default, and the stored countdown,
// which arms the refill while it still runs.
void readFrameClockStart(const platform::PreferenceStore& store, std::int32_t& yeni, float& timer, bool& a);

}  // namespace lives
