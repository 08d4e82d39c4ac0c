#pragma once
// The window's smallest size: the smallest phone screen every view is checked readable on
// (tests/view/phone_screen_test.cpp: 360 x 640, every text at least 12 pixels). SDL tells the
// desktop this as the window's minimum, and a size the desktop sets below it anyway (a desktop
// with no window manager does not hold the window to its minimum) is set back to it.
#include <algorithm>
#include <utility>

namespace window {

inline constexpr int kSmallestWidth = 360, kSmallestHeight = 640;

// The size the window keeps when the desktop gives it `w` x `h`.
inline std::pair<int, int> keptSize(int w, int h) {
    return {std::max(w, kSmallestWidth), std::max(h, kSmallestHeight)};
}

}  // namespace window
