#include "lives/LivesSteps.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "keys/SavedKeys.h"
#include "platform/NumberText.h"
#include "quiz/Buttons.h"

namespace lives {

void showLives(platform::Label* healthT, std::int32_t health, std::int32_t healthMax,
               platform::ShownValue<std::pair<std::int32_t, std::int32_t>>& shown) {
    shown.show(healthT, std::pair{health, healthMax},
               [&](const auto&) { return std::to_string(health) + "/" + std::to_string(healthMax); });
}

void showCountdown(platform::Label* timerT, float timer, platform::ShownValue<long>& shown) {
    if (!timerT) return;
    timerT->enabled = true;
    const float left = std::max(timer, 0.0f);
    shown.show(timerT, std::lround(left), [&](long) { return "00:" + platform::numtext::twoDigits(left); });
}

void countdownStep(platform::Label* timerT, std::int32_t health, std::int32_t healthMax, float& timer,
                   platform::ShownValue<long>& shown) {
    if (health < healthMax) showCountdown(timerT, timer, shown);
    if (health >= healthMax) {
        if (timerT) timerT->enabled = false;
        timer = kSecondsPerLife;
    }
}

void livesGate(platform::PreferenceStore& store, Buttons* hub, std::int32_t& health, bool noLives) {
    if (noLives) {
        health = 0;
        store.setInt(keys::kHealth, 0);
    }
    if (!hub) return;
    if (hub->baslaButton) hub->baslaButton->interactable = !noLives;
    if (hub->yeniSoruButton) hub->yeniSoruButton->interactable = !noLives;
}

void spendOnFall(platform::PreferenceStore& store, float& lastBasari, std::int32_t& health, Minus minus,
                 float scaledDelta) {
    const float achievement = store.getFloat(keys::kAchievement);
    if (achievement < lastBasari) {
        health = store.getInt(keys::kHealth) - 1;
        store.setInt(keys::kHealth, health);
        lastBasari = achievement;
        minus.eksiB = true;
    } else {
        lastBasari = achievement;
        if (!minus.eksiB) return;
    }

    minus.eksiTimer -= scaledDelta;
    if (minus.eksi) minus.eksi->shown = true;
    if (minus.eksiTimer <= 0) {
        minus.eksiB = false;
        minus.eksiTimer = minus.eksiTimerS;
        if (minus.eksi) minus.eksi->shown = false;
    }
}

void syncLives(platform::PreferenceStore& store, std::int32_t& health, std::int32_t& healthMax) {
    healthMax = store.getInt(keys::kHealthmax);
    health = store.getInt(keys::kHealth);
    store.setInt(keys::kHealthmax, healthMax);
    store.setInt(keys::kHealth, health);
}

void writeFreshLives(platform::PreferenceStore& store, std::int32_t lives) {
    store.setFloat(keys::kAchievement, 0);
    store.setInt(keys::kHealth, lives);
    store.setInt(keys::kHealthmax, lives);
    store.setInt(keys::kHealthP, 1);
}

void readFreshLives(platform::PreferenceStore& store, float& lastBasari, std::int32_t& health,
                    std::int32_t& healthMax, std::int32_t& healthP) {
    lastBasari = store.getFloat(keys::kAchievement);
    health = store.getInt(keys::kHealth);
    healthMax = store.getInt(keys::kHealthmax);
    healthP = store.getInt(keys::kHealthP);
}

void raiseHealthMax(platform::PreferenceStore& store, std::int32_t& healthMax) {
    healthMax = store.getInt(keys::kHealthmax) + 1;
    store.setInt(keys::kHealthmax, healthMax);
}

void lowerHealthMax(platform::PreferenceStore& store, std::int32_t& healthMax, std::int32_t floor) {
    healthMax = store.getInt(keys::kHealthmax) - 1;
    store.setInt(keys::kHealthmax, healthMax);
    if (healthMax <= floor) {
        healthMax = floor;
        store.setInt(keys::kHealthmax, floor);
    }
}

std::int32_t cappedLives(std::int32_t health, std::int32_t healthP, std::int32_t healthMax) {
    const std::int64_t sum = static_cast<std::int64_t>(health) + healthP;
    return sum >= healthMax ? healthMax : static_cast<std::int32_t>(sum);
}

void saveLivesAndCountdown(platform::PreferenceStore& store, std::int32_t& health, std::int32_t& healthP,
                           std::int32_t& healthMax, float& timer) {
    store.setInt(keys::kHealthP, healthP);
    store.setInt(keys::kHealth, health);
    store.setInt(keys::kHealthmax, healthMax);
    store.setFloat(keys::kTimer, timer);
    healthP = store.getInt(keys::kHealthP);
    health = store.getInt(keys::kHealth);
    healthMax = store.getInt(keys::kHealthmax);
    timer = store.getFloat(keys::kTimer);
}

void grantPendingLives(platform::PreferenceStore& store, std::int32_t& health, std::int32_t& healthP,
                       std::int32_t& healthMax, float& timer) {
    health = cappedLives(health, healthP, healthMax);
    healthP = 0;

    store.setInt(keys::kHealth, health);
    store.setInt(keys::kHealthP, 0);
    store.setInt(keys::kHealthmax, healthMax);
    store.setFloat(keys::kTimer, timer);
    health = store.getInt(keys::kHealth, health);
    healthP = store.getInt(keys::kHealthP, healthP);
    healthMax = store.getInt(keys::kHealthmax, healthMax);
    timer = store.getFloat(keys::kTimer, timer);
}

void readFrameClockStart(platform::PreferenceStore& store, float& lastBasari, float& eksiTimer,
                         float& eksiTimerS, std::int32_t& yeni, float& timer, bool& a) {
    lastBasari = store.getFloat(keys::kAchievement);
    eksiTimer = 1;
    eksiTimerS = 1;
    yeni = store.getInt(keys::kYeni, yeni);
    timer = store.getFloat(keys::kTimer);
    if (timer > 0) a = true;
}

platform::DateTime readDate(const platform::PreferenceStore& store, const char* key,
                            platform::DateTime current) {
    return platform::DateTime::parse(store.getString(key, current.text())).value_or(current);
}

void beginPeriod(platform::PreferenceStore& store, platform::DateTime& fTime, platform::DateTime start) {
    fTime = start;
    store.setString(keys::kFT, fTime.textInPlace().view());
}

void endPeriod(platform::PreferenceStore& store, platform::DateTime& eTime, platform::DateTime fTime,
               float seconds) {
    eTime = fTime.addSeconds(seconds);
    store.setString(keys::kET, eTime.textInPlace().view());
}

void markNow(platform::PreferenceStore& store, platform::DateTime& dNow, platform::DateTime fTime) {
    dNow = fTime;
    store.setString(keys::kDN, dNow.textInPlace().view());
}

void restartPeriod(platform::PreferenceStore& store, platform::DateTime& fTime, platform::DateTime& eTime,
                   platform::DateTime start, float seconds) {
    beginPeriod(store, fTime, start);
    endPeriod(store, eTime, fTime, seconds);
}

float minuteCarry(platform::TimeSpan span) {
    return std::fmod(std::fabs(static_cast<float>(span.totalSeconds())), kSecondsPerLife);
}

std::int32_t clampedWholeMinutes(platform::TimeSpan span) {
    const std::int64_t minutes = span.ticks() / (60 * platform::TimeSpan::kTicksPerSecond);
    if (minutes > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (minutes < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return span.wholeMinutes();
}

std::int32_t livesDue(platform::TimeSpan sinceStart, platform::TimeSpan pastEnd) {
    const std::int64_t afterEnd = 1 + static_cast<std::int64_t>(clampedWholeMinutes(pastEnd));
    const std::int64_t due = std::max<std::int64_t>(afterEnd, clampedWholeMinutes(sinceStart));
    return static_cast<std::int32_t>(std::min<std::int64_t>(due, std::numeric_limits<std::int32_t>::max()));
}

bool checkPeriod(platform::PreferenceStore& store, const platform::DeviceClock& clock,
                 platform::DateTime& fTime, platform::DateTime& eTime, platform::DateTime& dNow,
                 std::int32_t& healthP, float& timer) {
    fTime = readDate(store, keys::kFT, fTime);
    eTime = readDate(store, keys::kET, eTime);
    dNow = clock.now();
    const platform::TimeSpan left = eTime - dNow;
    if (left.totalSeconds() > 0) {
        // Not over yet: count on to the stored end.
        healthP = 1;
        timer = minuteCarry(left);
        return false;
    }
    const platform::TimeSpan since = dNow - fTime;
    healthP = since.wholeMinutes();
    timer = kSecondsPerLife - minuteCarry(since);
    return healthP >= 1;
}

}  // namespace lives
