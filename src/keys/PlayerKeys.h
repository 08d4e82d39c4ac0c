#pragma once
// Keys of the sound switch and the statistics card. They sit beside the game's own keys and
// never share a name with one: every statistics key starts with "stat" and ends with the
// language of the questions it counts ("Tr" or "En").
#include <cstdint>
#include <string>

namespace keys {

inline constexpr const char* kSes = "ses";  // int: sounds on (1, the default) or muted (0)

inline constexpr const char* kStatAnswered = "Answered";  // int: right + wrong answers
inline constexpr const char* kStatRight = "Right";        // int
inline constexpr const char* kStatWrong = "Wrong";        // int
inline constexpr const char* kStatTimeout = "Timeout";    // int: questions whose time ran out
inline constexpr const char* kStatBest = "Best";          // int: longest run of right answers
inline constexpr const char* kStatStreak = "Streak";      // int: right answers since the last miss
inline constexpr const char* kStatWon = "Won";            // float: seconds won by right answers
inline constexpr const char* kStatFastest = "Fastest";    // float: quickest right answer, seconds taken
// text: the seconds left on the last 20 questions, oldest first, one decimal each, space
// separated: positive for a right answer, negative for a wrong one, 0 for a time-out.
inline constexpr const char* kStatLast = "Last";

// "stat" + name + language: statRightTr, statLastEn, ...
inline std::string stat(const char* name, std::int32_t dil) {
    return std::string("stat") + name + (dil == 1 ? "En" : "Tr");
}

}  // namespace keys
