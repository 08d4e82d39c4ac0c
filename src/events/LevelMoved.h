#pragma once
// The level moved one up (the score reached the top of the level bar) or one down (its bottom).
// Told by Score (src/progress) in the frame step that moves it.
#include <cstdint>

namespace events {

struct LevelMoved {
    std::int32_t from = 1;
    std::int32_t to = 1;
    bool up() const { return to > from; }
};

}  // namespace events
