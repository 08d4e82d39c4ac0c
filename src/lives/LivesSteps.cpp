#include "lives/LivesSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "keys/SavedKeys.h"
#include "lives/LivesState.h"

namespace lives {

platform::DateTime readDate(const platform::PreferenceStore& store, const char* key,
                            platform::DateTime current) {
    return platform::DateTime::parse(store.getString(key, current.text())).value_or(current);
}

std::int32_t cappedLives(std::int32_t health, std::int32_t more, std::int32_t healthMax) {
    const std::int64_t sum = static_cast<std::int64_t>(health) + more;
    return sum >= healthMax ? healthMax : static_cast<std::int32_t>(sum);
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

bool checkPeriod(LivesState& state, platform::DateTime now, std::int32_t& healthP, float& timer) {
    state.readPeriod();
    const platform::TimeSpan left = state.periodEnd() - now;
    if (left.totalSeconds() > 0) {
        // Not over yet: count on to the stored end.
        healthP = 1;
        timer = minuteCarry(left);
        return false;
    }
    const platform::TimeSpan since = now - state.periodStart();
    healthP = since.wholeMinutes();
    timer = kSecondsPerLife - minuteCarry(since);
    return healthP >= 1;
}

void readFrameClockStart(const platform::PreferenceStore& store, std::int32_t& yeni, float& timer, bool& a) {
    yeni = store.getInt(keys::kYeni, yeni);
    timer = store.getFloat(keys::kTimer);
    if (timer > 0) a = true;
}

}  // namespace lives
