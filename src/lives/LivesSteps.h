#pragma once
// The steps the three lives controllers take alike: the labels, the zero-lives gate, the spend
// on a falling achievement, the refill period's stored times, the store round trips and the
// caps on the maximum. Each step takes the fields it touches by reference, so every controller
// keeps its own fields and its own order of steps; where the controllers differ (the floor of
// the maximum, the first-run lives, which value opens the gate) the caller says so.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/DateTime.h"
#include "platform/DeviceClock.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ShownValue.h"
#include "platform/Widgets.h"

class Buttons;

namespace lives {

// The minute a life takes to come back: each refill period, and each countdown to the next life.
inline constexpr float kSecondsPerLife = 60;

// ---------------------------------------------------------------- texts

// "health/healthMax" on the lives label, when there is one; `shown` is what the label shows now,
// so a frame in which neither count changed formats nothing and leaves the label as it is.
void showLives(platform::Label* healthT, std::int32_t health, std::int32_t healthMax,
               platform::ShownValue<std::pair<std::int32_t, std::int32_t>>& shown);

// The countdown label on, reading "00:" and the two digits of the seconds left; a countdown
// past zero (the label built before the refill that follows) reads 00:00, never below. `shown`
// keeps the label's text by the whole second it shows.
void showCountdown(platform::Label* timerT, float timer, platform::ShownValue<long>& shown);

// The frame clocks' countdown: shown while lives are missing; hidden and back to a full period
// when they are full.
void countdownStep(platform::Label* timerT, std::int32_t health, std::int32_t healthMax, float& timer,
                   platform::ShownValue<long>& shown);

// ---------------------------------------------------------------- play

// With no lives the count is held at 0 in the field and the store, and the two play controls
// close; with lives they open. The caller decides which value counts as "no lives".
void livesGate(platform::PreferenceStore& store, Buttons* hub, std::int32_t& health, bool noLives);

// The minus indicator's fields, as one controller holds them.
struct Minus {
    platform::GameObject* eksi;
    float& eksiTimer;
    float eksiTimerS;
    bool& eksiB;
};

// A fall of the stored achievement is a wrong answer: it costs the stored count one life and
// starts the minus indicator. The indicator runs on scaled time, so a paused game holds it; a
// second spend while it runs does not lengthen it.
void spendOnFall(platform::PreferenceStore& store, float& lastBasari, std::int32_t& health, Minus minus,
                 float scaledDelta);

// ---------------------------------------------------------------- stored lives

// The stored maximum and count read into the fields and written straight back.
void syncLives(platform::PreferenceStore& store, std::int32_t& health, std::int32_t& healthMax);

// The first-run values: no achievement, `lives` lives of `lives`, one pending.
void writeFreshLives(platform::PreferenceStore& store, std::int32_t lives);
// The same values read back into the fields.
void readFreshLives(platform::PreferenceStore& store, float& lastBasari, std::int32_t& health,
                    std::int32_t& healthMax, std::int32_t& healthP);

// One more life of maximum, stored.
void raiseHealthMax(platform::PreferenceStore& store, std::int32_t& healthMax);
// One less life of maximum, stored, never below `floor`.
void lowerHealthMax(platform::PreferenceStore& store, std::int32_t& healthMax, std::int32_t floor);

// health + healthP, capped at the maximum. The sum is taken wide, so a huge pending count caps
// instead of wrapping.
std::int32_t cappedLives(std::int32_t health, std::int32_t healthP, std::int32_t healthMax);

// The frame clocks' fields saved: pending, count, maximum and countdown stored, and read back as
// the store holds them.
void saveLivesAndCountdown(platform::PreferenceStore& store, std::int32_t& health, std::int32_t& healthP,
                           std::int32_t& healthMax, float& timer);

// The frame clocks' reward: the pending lives added to the count (capped at the maximum), none
// left pending, and all of it saved with the countdown.
void grantPendingLives(platform::PreferenceStore& store, std::int32_t& health, std::int32_t& healthP,
                       std::int32_t& healthMax, float& timer);

// The frame clocks' start: the achievement seen last, the minus indicator at one second, "yeni"
// read with the field as its default, and the stored countdown, which arms the refill while it
// still runs.
void readFrameClockStart(platform::PreferenceStore& store, float& lastBasari, float& eksiTimer,
                         float& eksiTimerS, std::int32_t& yeni, float& timer, bool& a);

// ---------------------------------------------------------------- the refill period

// A stored time; a text the clock cannot read (another regional format, a damaged store) counts
// as absent and the field keeps its value.
platform::DateTime readDate(const platform::PreferenceStore& store, const char* key,
                            platform::DateTime current);

// The period begins at `start` ("fT").
void beginPeriod(platform::PreferenceStore& store, platform::DateTime& fTime, platform::DateTime start);
// The period ends `seconds` after its start ("eT").
void endPeriod(platform::PreferenceStore& store, platform::DateTime& eTime, platform::DateTime fTime,
               float seconds);
// The clock's last reading is the period start ("dN").
void markNow(platform::PreferenceStore& store, platform::DateTime& dNow, platform::DateTime fTime);
// A new period from `start`, `seconds` long: "fT" then "eT".
void restartPeriod(platform::PreferenceStore& store, platform::DateTime& fTime, platform::DateTime& eTime,
                   platform::DateTime start, float seconds);

// Seconds of a span past its whole minutes, without sign: the partial minute a catch-up carries.
float minuteCarry(platform::TimeSpan span);

// Whole minutes of a span. A clock thousands of years away from the period start (a lost "fT"
// reads as year 1) would not fit the count, so it stops at the int limits instead of wrapping.
std::int32_t clampedWholeMinutes(platform::TimeSpan span);

// Lives due from a period that began `sinceStart` and ended `pastEnd` ago: its own, and one for
// every whole minute after its end. A start that reads as year 1 (lost) gives its whole minutes,
// more than any maximum.
std::int32_t livesDue(platform::TimeSpan sinceStart, platform::TimeSpan pastEnd);

// The frame clocks' look at the stored period: "fT" and "eT" read, the device clock taken. A
// period still running counts one life to come and the seconds left; an ended one counts its
// whole minutes and the seconds to the next minute. True when the period has ended with at least
// one whole minute to give.
bool checkPeriod(platform::PreferenceStore& store, const platform::DeviceClock& clock,
                 platform::DateTime& fTime, platform::DateTime& eTime, platform::DateTime& dNow,
                 std::int32_t& healthP, float& timer);

}  // namespace lives
