#pragma once
// The level moved one up (the score reached the top of the level bar) or one down (its bottom).
// Told by Score (src/progress) in the frame step that moves it.
#include <cstdint>

namespace events {

struct LevelMoved {
    std::int32_t from = 1;
    std::int32_t to = 1;
    // The lives as the move found and left them: the most goes with the level (a life slot more or
    // less, never below the least), and the count stays, held under a lowered most.
    std::int32_t lives = 0;
    std::int32_t mostFrom = 0;
    std::int32_t mostTo = 0;
    bool up() const { return to > from; }
};

}  // namespace events
