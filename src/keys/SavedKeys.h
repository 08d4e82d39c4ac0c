#pragma once
// Every key the game keeps in the preference store, named once. Pool entries add their decimal
// index to the pool's key ("list0", "list1", ..., "listF0", ...).
namespace keys {

inline constexpr const char* kList = "list";    // int: question pool count; entries "list<k>"
inline constexpr const char* kListF = "listF";  // int: wrong-answer pool count; entries "listF<k>"
inline constexpr const char* kDil = "dil";      // int: 0 Turkish, 1 English
inline constexpr const char* kSkor = "skor";    // float: score within the level
inline constexpr const char* kAchievement = "Achievement";  // float: achievement total
inline constexpr const char* kAchiv = "Achiv";              // float: copy of Score.achiv
inline constexpr const char* kMax = "max";                  // float: top of the level's range
inline constexpr const char* kMin = "min";                  // float: bottom of the level's range
inline constexpr const char* kLevel = "Level";              // int: level, 1 or more
inline constexpr const char* kHealth = "Health";            // int: lives held
inline constexpr const char* kHealthmax = "Healthmax";      // int: most lives
inline constexpr const char* kHealthP = "HealthP";          // int: lives pending in a refill step
inline constexpr const char* kYeni1 = "yeni1";              // int: first-run state over (1)
inline constexpr const char* kYeni = "yeni";                // int: set-up done (network and frame clocks)
inline constexpr const char* kTimerE = "timerE";            // float: refill carry; nobody writes it
inline constexpr const char* kTimer = "timer";              // float: in-app lives countdown
inline constexpr const char* kFT = "fT";                    // text date-time: refill period begins
inline constexpr const char* kET = "eT";                    // text date-time: refill period ends
inline constexpr const char* kDN = "dN";                    // text date-time: clock at the last re-arm
inline constexpr const char* kFirst = "first";              // float: copies nothing reads
inline constexpr const char* kEnd = "end";
inline constexpr const char* kNow = "now";

}  // namespace keys
