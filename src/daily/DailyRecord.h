#pragma once
// The day's ten as saved, per language, and the rules of the calendar over it.
//
// Days only go forward. The latest day begun is a high-water mark: a day's ten is offered only
// on a date after it, or on it while it is unfinished. So a clock moved back gives no day (not
// the day played, nor any before it: the player waits until the date passes the latest day
// begun); a clock moved forward skips the days between, which breaks the streak; and a clock
// moved forward, played, then set right again gives nothing until the real date passes the day
// played ahead (those days are spent, as if they had been skipped).
//
// A question counts as time's up from the moment it is shown until it is answered, so a game
// closed on a question (or a day that ends under it) keeps it as time's up: what was answered is
// kept, and the day goes on with the next question. A day left unfinished is closed when a
// later day comes: its questions not asked count as time's up.
#include <cstdint>
#include <optional>
#include <string>

#include "keys/DailyKeys.h"
#include "platform/PreferenceStore.h"

namespace daily {

enum Mark : char { kRight = 'R', kWrong = 'W', kTimeUp = 'T' };

struct DayRecord {
    std::int32_t day = 0;  // the latest day begun (dayNumber), 0 before the first
    std::string marks;     // one Mark a question shown, in order
    float total = 0;       // seconds won less seconds lost
    std::int32_t streak = 0;
    std::int32_t bestStreak = 0;
    std::optional<float> best;  // the highest total of a finished day

    bool finished() const { return marks.size() >= static_cast<std::size_t>(keys::kDailyQuestions); }
    std::int32_t rightCount() const;

    static DayRecord load(const platform::PreferenceStore& store, std::int32_t dil);
    void save(platform::PreferenceStore& store, std::int32_t dil) const;
};

enum class Today {
    Fresh,        // today's ten is not begun
    Playing,      // today's ten is begun and not finished
    Done,         // today's ten is finished
    ClockBehind,  // the date is before the latest day begun: nothing is offered
};

// With no question on show: closes the latest day when `today` is after it and it is unfinished
// (the rest time's up), keeps a finished day's total as the best when it is, and says what today
// offers.
Today settle(DayRecord& r, std::int32_t today);
// Begins `today`: the streak goes on from yesterday, or starts again at 1.
void begin(DayRecord& r, std::int32_t today);
// A question is shown: it is time's up until it is answered.
void questionShown(DayRecord& r);
// The question on show was answered with `secondsLeft` on the countdown.
void answered(DayRecord& r, bool right, float secondsLeft);
// The countdown of the question on show ran out.
void timedOut(DayRecord& r);
// The streak as it stands on `today`: a day missed since the latest day begun ends it.
std::int32_t streakOn(const DayRecord& r, std::int32_t today);

}  // namespace daily
