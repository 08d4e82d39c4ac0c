#include "daily/DailyRecord.h"

#include <algorithm>

namespace daily {

namespace {

void finishIfDone(DayRecord& r) {
    if (!r.finished()) return;
    if (!r.best || r.total > *r.best) r.best = r.total;
}

}  // namespace

std::int32_t DayRecord::rightCount() const {
    return static_cast<std::int32_t>(std::count(marks.begin(), marks.end(), kRight));
}

DayRecord DayRecord::load(const platform::PreferenceStore& store, std::int32_t dil) {
    const auto l = keys::dailyLanguage(dil);
    DayRecord r;
    r.day = store.getInt(keys::kDailyDay[l], 0);
    r.marks = store.getString(keys::kDailyMarks[l]);
    r.total = store.getFloat(keys::kDailyTotal[l], 0);
    r.streak = store.getInt(keys::kDailyStreak[l], 0);
    r.bestStreak = store.getInt(keys::kDailyBestStreak[l], 0);
    if (store.hasKey(keys::kDailyBest[l])) r.best = store.getFloat(keys::kDailyBest[l], 0);
    return r;
}

void DayRecord::save(platform::PreferenceStore& store, std::int32_t dil) const {
    const auto l = keys::dailyLanguage(dil);
    store.setInt(keys::kDailyDay[l], day);
    store.setString(keys::kDailyMarks[l], marks);
    store.setFloat(keys::kDailyTotal[l], total);
    store.setInt(keys::kDailyStreak[l], streak);
    store.setInt(keys::kDailyBestStreak[l], bestStreak);
    if (best) store.setFloat(keys::kDailyBest[l], *best);
}

Today settle(DayRecord& r, std::int32_t today) {
    if (r.day == 0) return Today::Fresh;
    if (today > r.day && !r.finished())
        r.marks.resize(static_cast<std::size_t>(keys::kDailyQuestions), kTimeUp);
    // Nothing is on show when the day is settled, so a tenth question shown is over.
    finishIfDone(r);
    if (today < r.day) return Today::ClockBehind;
    if (today == r.day) return r.finished() ? Today::Done : Today::Playing;
    return Today::Fresh;
}

void begin(DayRecord& r, std::int32_t today) {
    r.streak = (r.day != 0 && today == r.day + 1) ? r.streak + 1 : 1;
    r.bestStreak = std::max(r.bestStreak, r.streak);
    r.day = today;
    r.marks.clear();
    r.total = 0;
}

void questionShown(DayRecord& r) {
    if (!r.finished()) r.marks.push_back(kTimeUp);
}

void answered(DayRecord& r, bool right, float secondsLeft) {
    if (r.marks.empty()) return;
    r.marks.back() = right ? kRight : kWrong;
    r.total += right ? secondsLeft : -secondsLeft;
    finishIfDone(r);
}

void timedOut(DayRecord& r) {
    finishIfDone(r);
}

std::int32_t streakOn(const DayRecord& r, std::int32_t today) {
    if (r.day == 0 || today > r.day + 1) return 0;
    return r.streak;
}

}  // namespace daily
