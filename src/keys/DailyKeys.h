#pragma once
// Keys of the day's ten. They sit beside the game's own keys and never share a name with one:
// each starts with "daily" and ends with the language of the questions it counts ("Tr" or
// "En"), since every language has its own ten a day, its own streak and its own best day.
// Indexed by the language (0 Turkish, 1 English).
#include <cstdint>

namespace keys {

// int: the day number (days since 0001-01-01, local date) of the latest day begun; absent none.
inline constexpr const char* kDailyDay[2] = {"dailyDayTr", "dailyDayEn"};
// text: that day's marks so far, one a question in the order shown: R right, W wrong, T time's
// up (a question shown and not answered, also one left when the game closed).
inline constexpr const char* kDailyMarks[2] = {"dailyMarksTr", "dailyMarksEn"};
// float: that day's total so far, the seconds won less the seconds lost.
inline constexpr const char* kDailyTotal[2] = {"dailyTotalTr", "dailyTotalEn"};
// int: days begun in a row, ending at the latest day begun.
inline constexpr const char* kDailyStreak[2] = {"dailyStreakTr", "dailyStreakEn"};
// int: the longest such run.
inline constexpr const char* kDailyBestStreak[2] = {"dailyBestStreakTr", "dailyBestStreakEn"};
// float: the highest total of a finished day; absent before the first.
inline constexpr const char* kDailyBest[2] = {"dailyBestTr", "dailyBestEn"};

// Ten questions a day.
inline constexpr std::int32_t kDailyQuestions = 10;
// The day number of 9999-12-31, the calendar's last day.
inline constexpr std::int32_t kDailyLastDay = 3'652'058;

inline constexpr std::int32_t dailyLanguage(std::int32_t dil) {
    return dil == 1 ? 1 : 0;
}

}  // namespace keys
