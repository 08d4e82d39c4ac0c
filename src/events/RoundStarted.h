#pragma once
// A question was drawn and its countdown starts. Told by the Round (src/quiz) when the start or
// next button draws one.
#include <cstdint>

namespace events {

struct RoundStarted {
    std::int32_t bank = 0;      // 0 Turkish, 1 English
    std::int32_t position = 0;  // the question's position in that bank
};

}  // namespace events
