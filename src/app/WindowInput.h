#pragma once
// What the window draws, in which order, and where a click or a key goes: plain functions over
// the scene and the ads on screen, with no window and no drawing library, so tests call them as
// they are.
//
// Rules:
// - Only objects shown in the hierarchy are drawn and reached, in scene order within a layer
//   (Look::layer), lower layers first; ads are drawn over everything.
// - A click goes to the topmost interactable button under the pointer. Anything drawn above it
//   with a face (a card, a button that does not take clicks now, an ad) stops the click, and a
//   shown modal panel stops every click that none of its own controls takes.
// - A key is a click at the centre of the button it names, so it obeys the same rules: a key
//   never reaches a hidden button or one that a panel covers.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/Look.h"
#include "platform/Engine.h"
#include "services/SimulatedAdNetwork.h"

namespace window {

// A box on the canvas: top-left corner and size in layout units, y down.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    float centreX() const { return x + w / 2; }
    float centreY() const { return y + h / 2; }
};

// An object with no size of its own takes its parent's (a caption fills its button).
inline void effectiveSize(const platform::GameObject& o, float& w, float& h) {
    const platform::GameObject* s = &o;
    while (s && s->rect.width <= 0 && s->rect.height <= 0) s = s->parent();
    w = s ? s->rect.width : 0;
    h = s ? s->rect.height : 0;
}

inline Box boxOf(const platform::GameObject& o) {
    float w = 0, h = 0;
    effectiveSize(o, w, h);
    const float cx = o.worldX() + look::kCanvasWidth / 2;
    const float cy = o.worldY() + look::kCanvasHeight / 2;
    return Box{cx - w / 2, cy - h / 2, w, h};
}

struct DrawItem {
    platform::GameObject* object = nullptr;
    const look::Look* look = nullptr;  // null: the default look of its widget
    int layer = 0;
    bool drawn = true;    // its widget is enabled and it is not part of another object's drawing
    bool dimmed = false;  // inside a button that takes no clicks now
};

namespace detail {
inline void collect(platform::GameObject& o, int layer, bool dimmed, std::vector<DrawItem>& out) {
    if (!o.shown) return;
    DrawItem item;
    item.object = &o;
    item.look = look::lookFor(o);
    item.layer = std::max(layer, item.look ? item.look->layer : 0);
    if (item.look && item.look->hidden) item.drawn = false;
    if (auto* w = o.widget()) {
        if (auto* l = dynamic_cast<platform::Label*>(w); l && !l->enabled) item.drawn = false;
        if (auto* i = dynamic_cast<platform::Image*>(w); i && !i->enabled) item.drawn = false;
        if (auto* b = dynamic_cast<platform::Button*>(w); b && !b->interactable) dimmed = true;
    }
    item.dimmed = dimmed;
    out.push_back(item);
    for (auto& child : o.children()) collect(*child, item.layer, dimmed, out);
}
}  // namespace detail

// Every object shown in the hierarchy, in the order it is drawn.
inline std::vector<DrawItem> drawList(platform::GameObject& root) {
    std::vector<DrawItem> out;
    detail::collect(root, 0, false, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.layer < b.layer; });
    return out;
}

// The close control of a full-screen ad: top right, a thumb's size.
inline Box adCloseBox(const AdOnScreen& ad) {
    return Box{ad.x + ad.width - 60, ad.y + 12, 48, 48};
}

inline bool fullScreen(const AdOnScreen& ad) {
    return ad.kind == AdOnScreen::Kind::Interstitial || ad.kind == AdOnScreen::Kind::RewardedVideo;
}

struct Hit {
    enum class Kind { None, Button, Drag, AdClose, Blocked } kind = Kind::None;
    platform::GameObject* object = nullptr;
};

namespace detail {
inline bool containsDeep(const platform::GameObject& o, float x, float y) {
    if (boxOf(o).contains(x, y)) return true;
    for (auto& child : o.children()) {
        if (child->shown && containsDeep(*child, x, y)) return true;
    }
    return false;
}
}  // namespace detail

// What a press at (x, y) on the canvas reaches.
inline Hit hitTest(const std::vector<DrawItem>& items, const std::vector<AdOnScreen>& ads, float x, float y) {
    for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
        if (fullScreen(*it)) {
            if (adCloseBox(*it).contains(x, y)) return {Hit::Kind::AdClose, nullptr};
            return {Hit::Kind::Blocked, nullptr};
        }
        if (Box{it->x, it->y, it->width, it->height}.contains(x, y)) return {Hit::Kind::Blocked, nullptr};
    }
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        platform::GameObject& o = *it->object;
        if (auto* b = o.widgetAs<platform::Button>()) {
            if (boxOf(o).contains(x, y)) {
                return b->interactable ? Hit{Hit::Kind::Button, &o} : Hit{Hit::Kind::Blocked, &o};
            }
        }
        if (o.drag && detail::containsDeep(o, x, y)) return {Hit::Kind::Drag, &o};
        const look::Look* l = it->look;
        if (l && it->drawn && l->fill.a >= 0.5f && boxOf(o).contains(x, y)) return {Hit::Kind::Blocked, &o};
        if (l && l->modal) return {Hit::Kind::Blocked, &o};
    }
    return {};
}

// ---- keys

enum class Key { Num1, Num2, Left, Right, Return, Space, Escape, M, S, Other };
enum class KeyAction { FirstAnswer, SecondAnswer, StartOrNext, Close, Sound, Stats };

inline std::optional<KeyAction> keyAction(Key key) {
    switch (key) {
        case Key::Num1:
        case Key::Left:
            return KeyAction::FirstAnswer;
        case Key::Num2:
        case Key::Right:
            return KeyAction::SecondAnswer;
        case Key::Return:
        case Key::Space:
            return KeyAction::StartOrNext;
        case Key::Escape:
            return KeyAction::Close;
        case Key::M:
            return KeyAction::Sound;
        case Key::S:
            return KeyAction::Stats;
        case Key::Other:
            break;
    }
    return std::nullopt;
}

// The buttons an action may press, tried in order; the first one a click at its centre reaches wins.
inline std::vector<std::string> keyTargets(KeyAction action) {
    switch (action) {
        case KeyAction::FirstAnswer:
            return {"Buttons.fa"};
        case KeyAction::SecondAnswer:
            return {"Buttons.tr"};
        case KeyAction::StartOrNext:
            return {"Buttons.baslaButton", "Buttons.yeniSoruButton"};
        case KeyAction::Close:
            return {"statsClose", "ranksClose", "Buttons.closeLevel"};
        case KeyAction::Sound:
            return {"soundToggle"};
        case KeyAction::Stats:
            // S opens the card, and closes it again.
            return {"statsClose", "statsOpen"};
    }
    return {};
}

// What a key reaches: a button, the close control of a full-screen ad (Escape), or nothing.
inline Hit keyTarget(const std::vector<DrawItem>& items, const std::vector<AdOnScreen>& ads,
                     KeyAction action) {
    if (action == KeyAction::Close) {
        for (auto& ad : ads) {
            if (fullScreen(ad)) return {Hit::Kind::AdClose, nullptr};
        }
    }
    for (const auto& name : keyTargets(action)) {
        for (const auto& item : items) {
            if (item.object->name != name) continue;
            const Box b = boxOf(*item.object);
            const Hit hit = hitTest(items, ads, b.centreX(), b.centreY());
            if (hit.kind == Hit::Kind::Button && hit.object == item.object) return hit;
        }
    }
    return {};
}

}  // namespace window
