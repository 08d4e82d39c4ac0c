#pragma once
// Where a press lands: one rule for the window's pointer and the headless driver's clicks.
//
// Rules:
// - Only objects shown in the hierarchy take part, in drawing order: scene order within a layer,
//   lower layers first; an object is at least on its parent's layer.
// - A press goes to the topmost button under it when that button is interactable; one that takes
//   no clicks now stops it. An object with a drag binding takes a press anywhere over it or over
//   its shown children.
// - A drawn face (a card, a panel) stops a press that lands on it, and a shown modal object stops
//   every press that nothing above it takes.
// - A click by name reaches its button only where a press at the button's centre would: a button
//   under a covering panel or behind a modal one is covered.
// - An object's motion (opacity, offsetY, pictureScale) is carried down for drawing only: a press
//   lands by the resting place.
// What each object is on screen (its layer, whether it has a face, whether it is modal) comes from
// the game's layout through HitRoles; the engine itself knows only boxes. Collecting into a reused
// list allocates nothing.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Scene.h"

namespace platform {

// A box in world units (the canvas's centre at the origin, y down): top-left corner and size.
struct HitBox {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    float centreX() const { return x + w / 2; }
    float centreY() const { return y + h / 2; }
};

// An object with no size of its own takes its parent's (a caption fills its button).
HitBox hitBoxOf(const GameObject& o);

struct HitRole {
    int layer = 0;
    bool hidden = false;  // drawn as part of another object, never on its own
    bool face = false;    // draws a face that takes the presses landing on it
    bool modal = false;   // while shown, nothing before it takes a press, anywhere
};
using HitRoles = std::function<HitRole(const GameObject&)>;

// One object shown in the hierarchy, in drawing order.
struct ShownObject {
    GameObject* object = nullptr;
    HitRole role;
    int layer = 0;        // its own or its parent's, whichever is higher
    bool drawn = true;    // its widget is enabled and it is not hidden
    bool dimmed = false;  // inside a button that takes no clicks now
    // How it is drawn (GameObject's motion, carried down): never where a press lands.
    float opacity = 1;       // its own times every parent's
    float offsetY = 0;       // its own plus every parent's
    float pictureScale = 1;  // its own
};

namespace detail {
// What an object passes down to its children.
struct Inherited {
    int layer = 0;
    bool dimmed = false;
    float opacity = 1;
    float offsetY = 0;
};
template <class Item>
void collectShown(GameObject& o, const HitRoles& roles, Inherited from, std::vector<Item>& out) {
    if (!o.shown) return;
    Item item;
    item.object = &o;
    if (roles) item.role = roles(o);
    item.layer = std::max(from.layer, item.role.layer);
    item.drawn = !item.role.hidden;
    if (auto* l = o.widgetAs<Label>(); l && !l->enabled) item.drawn = false;
    if (auto* i = o.widgetAs<Image>(); i && !i->enabled) item.drawn = false;
    if (auto* b = o.widgetAs<Button>(); b && !b->interactable) from.dimmed = true;
    item.dimmed = from.dimmed;
    item.opacity = from.opacity * o.opacity;
    item.offsetY = from.offsetY + o.offsetY;
    item.pictureScale = o.pictureScale;
    out.push_back(item);
    const Inherited down{item.layer, item.dimmed, item.opacity, item.offsetY};
    for (auto& child : o.children()) collectShown(*child, roles, down, out);
}
bool containsDeep(const GameObject& o, float x, float y);
}  // namespace detail

// Every object shown in the hierarchy, in drawing order, into `out` (its room is reused). Item is
// ShownObject or a type derived from it.
template <class Item>
void collectShown(GameObject& root, const HitRoles& roles, std::vector<Item>& out) {
    out.clear();
    detail::collectShown(root, roles, detail::Inherited{}, out);
    // Stable by layer, in place: std::stable_sort would take a buffer from the heap every frame. The
    // list is nearly sorted already, so moving each item back past the higher layers is cheap.
    for (std::size_t k = 1; k < out.size(); ++k) {
        for (std::size_t j = k; j > 0 && out[j - 1].layer > out[j].layer; --j) std::swap(out[j - 1], out[j]);
    }
}

struct Hit {
    enum class Kind { None, Button, Drag, Blocked } kind = Kind::None;
    GameObject* object = nullptr;
};

// What a press at (x, y), in world units, reaches among the shown objects.
template <class Item>
Hit hitAt(const std::vector<Item>& shown, float x, float y) {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        GameObject& o = *it->object;
        if (auto* b = o.widgetAs<Button>()) {
            if (hitBoxOf(o).contains(x, y))
                return b->interactable ? Hit{Hit::Kind::Button, &o} : Hit{Hit::Kind::Blocked, &o};
        }
        if (o.drag && detail::containsDeep(o, x, y)) return {Hit::Kind::Drag, &o};
        if (it->drawn && it->role.face && hitBoxOf(o).contains(x, y)) return {Hit::Kind::Blocked, &o};
        if (it->role.modal) return {Hit::Kind::Blocked, &o};
    }
    return {};
}

}  // namespace platform
