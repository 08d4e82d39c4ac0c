#pragma once
// Texts put together from parts, written only when they would read differently: a frame that
// shows the same words again builds nothing and, once the text's room is there, allocates nothing.
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// Whether `text` reads `parts` one after the other.
inline bool readsJoined(std::string_view text, std::initializer_list<std::string_view> parts) {
    for (auto part : parts) {
        if (text.substr(0, part.size()) != part) return false;
        text.remove_prefix(part.size());
    }
    return text.empty();
}

// Makes `text` read `parts` one after the other, in its own room; false when it already did.
inline bool setJoined(std::string& text, std::initializer_list<std::string_view> parts) {
    if (readsJoined(text, parts)) return false;
    text.clear();
    for (auto part : parts) text.append(part);
    return true;
}

}  // namespace platform
