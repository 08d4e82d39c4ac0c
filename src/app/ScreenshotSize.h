#pragma once
// The size the driver's screenshots are drawn at: the canvas's 405 x 720, QUIZ_SCREENSHOT_SCALE=N
// times as large, or QUIZ_SCREENSHOT_SIZE="WxH" another shape of screen (a wide one in the wide
// layout, which the driver then plays in throughout, as a window of that shape would).
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "game/Look.h"

namespace window {

struct ScreenshotSize {
    int width = 0, height = 0;
    bool ownShape = false;  // QUIZ_SCREENSHOT_SIZE gave one
};

inline ScreenshotSize screenshotSize() {
    ScreenshotSize size;
    int scale = 1;
    if (const char* env = std::getenv("QUIZ_SCREENSHOT_SCALE")) scale = std::clamp(std::atoi(env), 1, 4);
    size.width = static_cast<int>(look::kCanvasWidth) * scale;
    size.height = static_cast<int>(look::kCanvasHeight) * scale;
    if (const char* env = std::getenv("QUIZ_SCREENSHOT_SIZE")) {
        int w = 0, h = 0;
        if (std::sscanf(env, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 4096 && h <= 4096) {
            size = {w, h, true};
        }
    }
    return size;
}

}  // namespace window
