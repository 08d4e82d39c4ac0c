#pragma once
// What the window draws, in which order, and where a click or a key goes: plain types and
// functions over the scene and the ads on screen, with no window and no drawing library, so tests
// call them as they are.
//
// Rules:
// - Only objects shown in the hierarchy are drawn and reached, in scene order within a layer
//   (Look::layer), lower layers first; ads are drawn over everything.
// - A click goes to the topmost interactable button under the pointer. Anything drawn above it
//   with a face (a card, a button that does not take clicks now, an ad) stops the click, and a
//   shown modal panel stops every click that none of its own controls takes.
// - A click is a press and a release on the same button; a drag follows the pointer from the
//   press to the release.
// - A key is a click at the centre of the button it names, so it obeys the same rules: a key
//   never reaches a hidden button or one that a panel covers.
// - Collecting the draw items allocates nothing once the scene's looks are known: looks are
//   looked up once per object and kept until the scene is loaded again.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/Look.h"
#include "platform/Engine.h"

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

// An ad on screen, as the window draws it and as it takes clicks.
struct ScreenAd {
    enum class Kind { Banner, MediumRectangle, Interstitial, RewardedVideo } kind = Kind::Banner;
    Box box;
    float progress = 0;  // rewarded video: 0 to 1 of its play time
};

struct DrawItem {
    platform::GameObject* object = nullptr;
    const look::Look* look = nullptr;  // null: the default look of its widget
    int layer = 0;
    bool drawn = true;    // its widget is enabled and it is not part of another object's drawing
    bool dimmed = false;  // inside a button that takes no clicks now
};

// The layout table's look of each object, looked up once per object and scene load.
class Looks {
  public:
    const look::Look* of(const platform::GameObject& o) {
        const std::uint64_t loads = o.engine().sceneLoads();
        if (loads != loads_) {
            byObject_.clear();
            loads_ = loads;
        }
        if (auto it = byObject_.find(&o); it != byObject_.end()) return it->second;
        return byObject_[&o] = look::lookFor(o);
    }

  private:
    std::unordered_map<const platform::GameObject*, const look::Look*> byObject_;
    std::uint64_t loads_ = ~std::uint64_t{0};
};

namespace detail {
inline void collect(platform::GameObject& o, int layer, bool dimmed, Looks& looks,
                    std::vector<DrawItem>& out) {
    if (!o.shown) return;
    DrawItem item;
    item.object = &o;
    item.look = looks.of(o);
    item.layer = std::max(layer, item.look ? item.look->layer : 0);
    if (item.look && item.look->hidden) item.drawn = false;
    if (auto* w = o.widget()) {
        if (auto* l = dynamic_cast<platform::Label*>(w); l && !l->enabled) item.drawn = false;
        if (auto* i = dynamic_cast<platform::Image*>(w); i && !i->enabled) item.drawn = false;
        if (auto* b = dynamic_cast<platform::Button*>(w); b && !b->interactable) dimmed = true;
    }
    item.dimmed = dimmed;
    out.push_back(item);
    for (auto& child : o.children()) collect(*child, item.layer, dimmed, looks, out);
}
}  // namespace detail

// Every object shown in the hierarchy, in the order it is drawn, into `out` (its room is reused).
inline void drawList(platform::GameObject& root, Looks& looks, std::vector<DrawItem>& out) {
    out.clear();
    detail::collect(root, 0, false, looks, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.layer < b.layer; });
}
inline std::vector<DrawItem> drawList(platform::GameObject& root) {
    Looks looks;
    std::vector<DrawItem> out;
    drawList(root, looks, out);
    return out;
}

// The close control of a full-screen ad: top right, a thumb's size.
inline Box adCloseBox(const ScreenAd& ad) {
    return Box{ad.box.x + ad.box.w - 60, ad.box.y + 12, 48, 48};
}

inline bool fullScreen(const ScreenAd& ad) {
    return ad.kind == ScreenAd::Kind::Interstitial || ad.kind == ScreenAd::Kind::RewardedVideo;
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
inline Hit hitTest(const std::vector<DrawItem>& items, const std::vector<ScreenAd>& ads, float x, float y) {
    for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
        if (fullScreen(*it)) {
            if (adCloseBox(*it).contains(x, y)) return {Hit::Kind::AdClose, nullptr};
            return {Hit::Kind::Blocked, nullptr};
        }
        if (it->box.contains(x, y)) return {Hit::Kind::Blocked, nullptr};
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

// ---- the pointer

// A mouse or a finger on the canvas. It keeps the pressed button and the dragged object by name,
// since a scene reload replaces the objects and never the names.
class PointerInput {
  public:
    float x() const { return x_; }
    float y() const { return y_; }
    bool dragging() const { return !dragging_.empty(); }

    // The pointer moved to (x, y): a drag in progress follows it.
    void move(platform::Engine& engine, float x, float y) {
        const float dx = x - x_, dy = y - y_;
        x_ = x;
        y_ = y;
        if (dragging_.empty()) return;
        auto* o = engine.find(dragging_);
        if (o && o->drag && o->drag->move) o->drag->move(dx, dy);
    }
    // A press where `hit` says: it holds a button or starts a drag.
    void press(const Hit& hit, float x, float y) {
        x_ = x;
        y_ = y;
        pressed_.clear();
        pressedAdClose_ = hit.kind == Hit::Kind::AdClose;
        if (hit.kind == Hit::Kind::Button) pressed_ = hit.object->name;
        if (hit.kind == Hit::Kind::Drag && hit.object->drag) {
            dragging_ = hit.object->name;
            if (hit.object->drag->begin) hit.object->drag->begin();
        }
    }
    // The release: a drag ends; the click to carry out, when the release is on what was pressed.
    Hit release(platform::Engine& engine, const Hit& hit, float x, float y) {
        move(engine, x, y);
        if (!dragging_.empty()) {
            auto* o = engine.find(dragging_);
            if (o && o->drag && o->drag->end) o->drag->end();
            dragging_.clear();
        }
        const bool sameButton = hit.kind == Hit::Kind::Button && hit.object->name == pressed_;
        const bool sameClose = hit.kind == Hit::Kind::AdClose && pressedAdClose_;
        pressed_.clear();
        pressedAdClose_ = false;
        return sameButton || sameClose ? hit : Hit{};
    }
    // The button held down, if it is still in the scene.
    platform::GameObject* pressed(platform::Engine& engine) const {
        return pressed_.empty() ? nullptr : engine.find(pressed_);
    }

  private:
    std::string pressed_, dragging_;
    bool pressedAdClose_ = false;
    float x_ = -1, y_ = -1;
};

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
inline Hit keyTarget(const std::vector<DrawItem>& items, const std::vector<ScreenAd>& ads, KeyAction action) {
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
