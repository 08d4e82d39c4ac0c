#pragma once
// The window's smallest size: the smallest phone screen every view is checked readable on
// (tests/view/phone_screen_test.cpp: 360 x 640 upright, 640 x 360 on its side, every text at least
// 12 pixels), held upright for a tall window and on its side for a wide one, which shows the wide
// layout. SDL tells the desktop this as the window's minimum for the shape it has now, and a size
// the desktop sets below it anyway (a desktop with no window manager does not hold the window to
// its minimum) is set back to it.
#include <algorithm>
#include <utility>

#include "game/ScreenLayout.h"

namespace window {

inline constexpr int kSmallestWidth = 360, kSmallestHeight = 640;

// The smallest size of a window of the shape of `w` x `h`.
inline std::pair<int, int> smallestFor(int w, int h) {
    if (wideScreen(w, h)) return {kSmallestHeight, kSmallestWidth};
    return {kSmallestWidth, kSmallestHeight};
}

// The size the window keeps when the desktop gives it `w` x `h`.
inline std::pair<int, int> keptSize(int w, int h) {
    const auto [smallestW, smallestH] = smallestFor(w, h);
    return {std::max(w, smallestW), std::max(h, smallestH)};
}

}  // namespace window
