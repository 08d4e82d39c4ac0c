#pragma once
// The level panel opened on a level move: after the result card of the answer that moved it, at
// the player's tap on. Told by LevelPanel (src/game); Sound plays the level's sound with it.
#include <cstdint>

namespace events {

struct LevelShown {
    std::int32_t from = 1;
    std::int32_t to = 1;
    bool up() const { return to > from; }
};

}  // namespace events
