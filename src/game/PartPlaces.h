#pragma once
// For the scene parts that keep their own places and looks beside the main layout table (the
// sound switch and statistics card, the day's ten): a box and a text look in one line each.
#include "game/Look.h"
#include "platform/Scene.h"

namespace partplaces {

// A box: its centre in canvas coordinates (from the top-left, y down) for an object of the
// canvas, or from its parent's centre for an object inside another.
struct Place {
    float x, y, w, h;
};

inline void put(platform::GameObject& o, const Place& p, bool inParent) {
    o.rect.x = inParent ? p.x : p.x - look::kCanvasWidth / 2;
    o.rect.y = inParent ? p.y : p.y - look::kCanvasHeight / 2;
    o.rect.width = p.w;
    o.rect.height = p.h;
}

inline look::Look text(float size, platform::Color colour = look::palette::text, bool bold = false) {
    look::Look l;
    l.fontSize = size;
    l.text = colour;
    l.bold = bold;
    return l;
}

}  // namespace partplaces
