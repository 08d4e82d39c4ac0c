#pragma once
// What the window draws, in which order, and where a click or a key goes: plain types and
// functions over the scene and the ads on screen, with no window and no drawing library, so tests
// call them as they are.
//
// Rules:
// - Only objects shown in the hierarchy are drawn and reached, in scene order within a layer
//   (Look::layer), lower layers first; ads are drawn over everything.
// - A click goes where the engine's hit test (platform/HitTest.h) sends it, with the layout's
//   roles (SceneLooks.h); an ad on screen takes the clicks that land on it first.
// - A click is a press and a release on the same button; a drag follows the pointer from the
//   press to the release.
// - A key is a click at the centre of the button it names, so it obeys the same rules: a key
//   never reaches a hidden button or one that a panel covers.
// - Collecting the draw items allocates nothing once the scene's looks are known.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/Look.h"
#include "platform/Engine.h"
#include "platform/HitTest.h"
#include "view/SceneLooks.h"

namespace window {

// A box on the canvas: top-left corner and size in layout units, y down.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    float centreX() const { return x + w / 2; }
    float centreY() const { return y + h / 2; }
};

// The canvas an object is laid out on: its outermost parent below the scene's root, tall
// (405 x 720) or wide (720 x 405) as the screen's layout chose.
inline const platform::GameObject& canvasOf(const platform::GameObject& o) {
    const platform::GameObject* c = &o;
    while (c->parent() && c->parent()->parent()) c = c->parent();
    return *c;
}
inline float canvasWidth(const platform::GameObject& o) {
    const float w = canvasOf(o).rect.width;
    return w > 0 ? w : look::kCanvasWidth;
}
inline float canvasHeight(const platform::GameObject& o) {
    const float h = canvasOf(o).rect.height;
    return h > 0 ? h : look::kCanvasHeight;
}

// The canvas's top-left corner is the world's (-width / 2, -height / 2).
inline Box boxOf(const platform::GameObject& o) {
    const platform::HitBox b = platform::hitBoxOf(o);
    return Box{b.x + canvasWidth(o) / 2, b.y + canvasHeight(o) / 2, b.w, b.h};
}

// An ad on screen, as the window draws it and as it takes clicks.
struct ScreenAd {
    enum class Kind { Banner, MediumRectangle, Interstitial, RewardedVideo } kind = Kind::Banner;
    Box box;
    float progress = 0;  // rewarded video: 0 to 1 of its play time
};

// A shown object in drawing order, with its look (null: the default look of its widget).
struct DrawItem : platform::ShownObject {
    const look::Look* look = nullptr;
};

// Every object shown in the hierarchy, in the order it is drawn, into `out` (its room is reused).
inline void drawList(platform::GameObject& root, Looks& looks, std::vector<DrawItem>& out) {
    // Captures one reference, so the function needs no heap.
    platform::collectShown(
        root, [&looks](const platform::GameObject& o) { return hitRole(looks.of(o)); }, out);
    for (auto& item : out) item.look = looks.of(*item.object);
}
inline std::vector<DrawItem> drawList(platform::GameObject& root) {
    Looks looks;
    std::vector<DrawItem> out;
    drawList(root, looks, out);
    return out;
}

// The close control of a full-screen ad: top right, a thumb's size.
inline Box adCloseBox(const ScreenAd& ad) {
    return Box{ad.box.x + ad.box.w - 64, ad.box.y + 12, 52, 52};
}

inline bool fullScreen(const ScreenAd& ad) {
    return ad.kind == ScreenAd::Kind::Interstitial || ad.kind == ScreenAd::Kind::RewardedVideo;
}

struct Hit {
    enum class Kind { None, Button, Drag, AdClose, Blocked, Step } kind = Kind::None;
    platform::GameObject* object = nullptr;
    int step = 0;  // Step: a key moves the dragged object one place back (-1) or on (+1)
};

// Carries out a key's step on the object it reached.
inline void stepBy(const Hit& hit) {
    if (hit.kind == Hit::Kind::Step && hit.object && hit.object->drag && hit.object->drag->step)
        hit.object->drag->step(hit.step);
}

// What a press at (x, y) on the canvas reaches.
inline Hit hitTest(const std::vector<DrawItem>& items, const std::vector<ScreenAd>& ads, float x, float y) {
    for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
        if (fullScreen(*it)) {
            if (adCloseBox(*it).contains(x, y)) return {Hit::Kind::AdClose, nullptr};
            return {Hit::Kind::Blocked, nullptr};
        }
        if (it->box.contains(x, y)) return {Hit::Kind::Blocked, nullptr};
    }
    // The canvas the items are laid out on (the first one that sits on a canvas with a size).
    float w = look::kCanvasWidth, h = look::kCanvasHeight;
    for (const auto& item : items) {
        const auto& canvas = canvasOf(*item.object);
        if (canvas.rect.width <= 0) continue;
        w = canvas.rect.width;
        h = canvas.rect.height;
        break;
    }
    const platform::Hit hit = platform::hitAt(items, x - w / 2, y - h / 2);
    switch (hit.kind) {
        case platform::Hit::Kind::Button:
            return {Hit::Kind::Button, hit.object};
        case platform::Hit::Kind::Drag:
            return {Hit::Kind::Drag, hit.object};
        case platform::Hit::Kind::Blocked:
            return {Hit::Kind::Blocked, hit.object};
        case platform::Hit::Kind::None:
            break;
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

// The answers are stacked, so Up and Down answer as well as 1 and 2; on the ranks screen the same
// keys step the strip. Tab and Shift+Tab (BackTab) move the focus (KeyFocus.h).
enum class Key { Num1, Num2, Left, Right, Up, Down, Return, Space, Escape, M, S, Tab, BackTab, Other };
enum class KeyAction {
    FirstAnswer,
    SecondAnswer,
    StartOrNext,
    Close,
    Sound,
    Stats,
    FocusNext,
    FocusPrevious
};

// A key by the name the page's keyboard events give it ("ArrowUp", " ") or the driver's script
// ("Up", "Space", "Tab", "BackTab" for Shift+Tab).
inline Key keyNamed(std::string_view name) {
    struct Named {
        std::string_view name;
        Key key;
    };
    static constexpr Named kNames[] = {
        {"1", Key::Num1},
        {"2", Key::Num2},
        {"Left", Key::Left},
        {"ArrowLeft", Key::Left},
        {"Right", Key::Right},
        {"ArrowRight", Key::Right},
        {"Up", Key::Up},
        {"ArrowUp", Key::Up},
        {"Down", Key::Down},
        {"ArrowDown", Key::Down},
        {"Enter", Key::Return},
        {"Space", Key::Space},
        {" ", Key::Space},
        {"Escape", Key::Escape},
        {"GoBack", Key::Escape},
        {"m", Key::M},
        {"M", Key::M},
        {"s", Key::S},
        {"S", Key::S},
        {"Tab", Key::Tab},
        {"BackTab", Key::BackTab},
    };
    for (const auto& n : kNames) {
        if (n.name == name) return n.key;
    }
    return Key::Other;
}

inline std::optional<KeyAction> keyAction(Key key) {
    switch (key) {
        case Key::Num1:
        case Key::Left:
        case Key::Up:
            return KeyAction::FirstAnswer;
        case Key::Num2:
        case Key::Right:
        case Key::Down:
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
        case Key::Tab:
            return KeyAction::FocusNext;
        case Key::BackTab:
            return KeyAction::FocusPrevious;
        case Key::Other:
            break;
    }
    return std::nullopt;
}

// The buttons an action may press, tried in order; the first one a click at its centre reaches wins.
inline std::vector<std::string> keyTargets(KeyAction action) {
    switch (action) {
        case KeyAction::FirstAnswer:
            return {"Buttons.fa", "Daily.first"};
        case KeyAction::SecondAnswer:
            return {"Buttons.tr", "Daily.second"};
        case KeyAction::StartOrNext:
            // In the reset question Enter with no focus is the safe choice.
            return {"Buttons.baslaButton", "Buttons.yeniSoruButton", "resetNo", "Daily.next"};
        case KeyAction::Close:
            return {"resetNo",      "statsClose", "ranksClose", "Buttons.closeLevel",
                    "notice.close", "dailyClose"};
        case KeyAction::Sound:
            return {"soundToggle"};
        case KeyAction::Stats:
            // S opens the card, and closes it again.
            return {"statsClose", "statsOpen"};
        case KeyAction::FocusNext:
        case KeyAction::FocusPrevious:
            break;
    }
    return {};
}

// Whether a press at the centre of this shown button would reach it.
inline bool reachable(const std::vector<DrawItem>& items, const std::vector<ScreenAd>& ads,
                      const platform::GameObject& o) {
    const Box b = boxOf(o);
    const Hit hit = hitTest(items, ads, b.centreX(), b.centreY());
    return hit.kind == Hit::Kind::Button && hit.object == &o;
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
            if (item.object->name == name && reachable(items, ads, *item.object))
                return {Hit::Kind::Button, item.object};
        }
    }
    // With no answer on show, the answer keys step a strip that can be stepped (the ranks).
    if (action == KeyAction::FirstAnswer || action == KeyAction::SecondAnswer) {
        for (const auto& item : items) {
            auto* o = item.object;
            if (!o->drag || !o->drag->step) continue;
            const Box b = boxOf(*o);
            const Hit hit = hitTest(items, ads, b.centreX(), b.centreY());
            if (hit.kind == Hit::Kind::Drag && hit.object == o)
                return {Hit::Kind::Step, o, action == KeyAction::FirstAnswer ? -1 : 1};
        }
    }
    return {};
}

}  // namespace window
