#pragma once
// The rank badge moved: the achievement total crossed a rank's bound, up or down. Told by Ranks
// (src/progress) in the frame step that shows the new badge; not at the scene's first frame.
#include <cstdint>

namespace events {

struct RankMoved {
    std::int32_t from = 0;  // ranks, 0 zombie … 6 genius
    std::int32_t to = 0;
    bool up() const { return to > from; }
};

}  // namespace events
