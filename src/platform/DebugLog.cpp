#include "platform/DebugLog.h"

#include <cstdio>
#include <utility>

namespace platform {

void DebugLog::line(std::string text) {
    keep(std::move(text), echo);
}

void DebugLog::frameLine(std::string text) {
    keep(std::move(text), echo && echoFrameLines);
}

void DebugLog::keep(std::string text, bool toStderr) {
    if (toStderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    // Bounded, so a long run nobody dumps does not grow without end.
    if (lines_.size() >= 10'000) lines_.erase(lines_.begin(), lines_.begin() + 5'000);
    lines_.push_back(std::move(text));
}

std::vector<std::string> DebugLog::take() {
    return std::exchange(lines_, {});
}

}  // namespace platform
