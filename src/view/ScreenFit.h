#pragma once
// The scene laid out for the shape of the screen and the picture fitted to it: the window and the
// page call it before every picture, the driver before a screenshot. A screen wider than tall gets
// the wide layout (ScreenLayout.h); the game's state is the same in both.
#include "game/GameRoot.h"
#include "game/ScreenLayout.h"
#include "view/DrawList.h"

namespace window {

inline void fitScreen(platform::Engine& engine, draw::DrawList& picture, int width, int height) {
    useLayout(engine, wideScreen(width, height));
    if (auto* canvas = engine.find(kCanvasName))
        picture.setCanvasSize(canvas->rect.width, canvas->rect.height);
    picture.setOutputSize(width, height);
}

}  // namespace window
