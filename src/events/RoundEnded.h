#pragma once
// A question round ended. Told by the Round (src/quiz), once per round: in its frame step after
// the player chose an answer, or in the countdown's frame step when the time ran out. Heard by
// whatever follows a result: the score, the lives, the statistics, the sound, the verdict and the
// interstitial count.
#include <cstdint>

namespace events {

enum class Outcome : std::int32_t { right, wrong, timeUp };

// Which answer the player chose: the first (iCevap) or the second (sCevap).
enum class Answer : std::int32_t { none = -1, first = 0, second = 1 };

struct RoundEnded {
    Outcome outcome = Outcome::timeUp;
    float secondsLeft = 0;  // on the countdown when it ended: what a right answer wins, a wrong one loses
    Answer chosen = Answer::none;  // none for a time-out
    std::int32_t bank = 0;         // the language whose bank the question came from (0 Turkish, 1 English)
    std::int32_t position = 0;     // the question's position in that bank
};

}  // namespace events
