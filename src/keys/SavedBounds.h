#pragma once
// What each saved value may hold when it is read back. A value outside its bounds, or of another
// type than its row checks, reads as absent (its default), or as the value the row names where
// absence would leave the game with no way to play (absent too, in a returning player's save); a
// line on stderr names the key. Keys with no row are read as they are.
#include <cstdint>
#include <optional>

#include "keys/DailyKeys.h"
#include "keys/SavedKeys.h"

namespace keys {

// No player reaches this level: at one level a question it would take years of play.
inline constexpr std::int32_t kLevelCeiling = 1'000'000;
// The most lives any level gives: a new game's five, and one more for each level above the first.
inline constexpr std::int32_t kNewGameMostLives = 5;
inline constexpr std::int32_t kLivesCeiling = kNewGameMostLives + kLevelCeiling - 1;

enum class Check {
    IntRange,     // an int within [lo, hi]
    FiniteFloat,  // a float that is neither NaN nor infinite
    PoolCount,    // an int of 0 or more; above the entries saved, it keeps those (at most a bank's)
    DayMarks,     // a text of at most hi marks, each R, W or T
};

struct Bound {
    const char* key;
    Check check;
    std::int32_t lo = 0;
    std::int32_t hi = 0;
    std::optional<std::int32_t> readAs = std::nullopt;  // instead of absent
};

inline constexpr Bound kBounds[] = {
    {kList, Check::PoolCount},
    {kListF, Check::PoolCount},
    {kDil, Check::IntRange, 0, 1},
    {kLevel, Check::IntRange, 1, kLevelCeiling},
    {kHealth, Check::IntRange, 0, kLivesCeiling},
    // An absent maximum reads 0, which no refill and no video can raise: a new game's most instead.
    {kHealthmax, Check::IntRange, 1, kLivesCeiling, kNewGameMostLives},
    {kHealthP, Check::IntRange, 0, kLivesCeiling},
    {kSkor, Check::FiniteFloat},
    {kAchievement, Check::FiniteFloat},
    {kAchiv, Check::FiniteFloat},
    {kMax, Check::FiniteFloat},
    {kMin, Check::FiniteFloat},
    {kTimer, Check::FiniteFloat},
    {kTimerE, Check::FiniteFloat},
    // The day's ten, per language.
    {kDailyDay[0], Check::IntRange, 1, kDailyLastDay},
    {kDailyDay[1], Check::IntRange, 1, kDailyLastDay},
    {kDailyMarks[0], Check::DayMarks, 0, kDailyQuestions},
    {kDailyMarks[1], Check::DayMarks, 0, kDailyQuestions},
    {kDailyTotal[0], Check::FiniteFloat},
    {kDailyTotal[1], Check::FiniteFloat},
    {kDailyStreak[0], Check::IntRange, 0, kDailyLastDay},
    {kDailyStreak[1], Check::IntRange, 0, kDailyLastDay},
    {kDailyBestStreak[0], Check::IntRange, 0, kDailyLastDay},
    {kDailyBestStreak[1], Check::IntRange, 0, kDailyLastDay},
    {kDailyBest[0], Check::FiniteFloat},
    {kDailyBest[1], Check::FiniteFloat},
};

}  // namespace keys
