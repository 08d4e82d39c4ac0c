#pragma once
// The player chose the interface language (the first run's choice or TR / EN on the main view),
// which also starts a fresh pass of that language's bank. Told by Language (src/language).
#include <cstdint>

namespace events {

struct LanguageChosen {
    std::int32_t language = 0;  // 0 Turkish, 1 English: the saved "dil"
};

}  // namespace events
