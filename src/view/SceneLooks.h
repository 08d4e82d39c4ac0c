#pragma once
// The layout table's looks of the scene's objects, looked up once per object and scene load (a
// look by name builds texts for captions and array elements), and what they make of each object
// in the engine's hit test. The window and the headless driver both install these roles, so a
// click by name and a press on screen obey the same covering rules.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "game/GameRoot.h"
#include "game/Look.h"
#include "platform/Engine.h"

namespace window {

class Looks {
  public:
    const look::Look* of(const platform::GameObject& o) {
        const std::uint64_t loads = o.engine().sceneLoads();
        if (loads != loads_) canvas_ = o.engine().find(kCanvasName);
        // A look may differ between the tall and the wide layout: a switch forgets them too. The
        // layout is the canvas's, whatever the object's own top (an object outside the canvas
        // once read as another layout, and the wide layout forgot every look many times a pass).
        const bool wide = canvas_ && canvas_->rect.width > canvas_->rect.height;
        if (loads != loads_ || wide != wide_) {
            byObject_.clear();
            loads_ = loads;
            wide_ = wide;
        }
        if (auto it = byObject_.find(&o); it != byObject_.end()) return it->second;
        return byObject_[&o] = look::lookFor(o);
    }

  private:
    std::unordered_map<const platform::GameObject*, const look::Look*> byObject_;
    std::uint64_t loads_ = ~std::uint64_t{0};
    const platform::GameObject* canvas_ = nullptr;
    bool wide_ = false;
};

// A face takes the presses that land on it once it is mostly opaque, unless it lets them through.
inline platform::HitRole hitRole(const look::Look* l) {
    platform::HitRole r;
    if (!l) return r;
    r.layer = l->layer;
    r.hidden = l->hidden;
    r.face = l->fill.a >= 0.5f && !l->passThrough;
    r.modal = l->modal;
    return r;
}

inline platform::HitRoles layoutHitRoles(std::shared_ptr<Looks> looks) {
    return [looks = std::move(looks)](const platform::GameObject& o) { return hitRole(looks->of(o)); };
}

// Gives the engine the layout's roles, for the clicks that come by name.
inline void useLayoutForHits(platform::Engine& engine) {
    engine.setHitRoles(layoutHitRoles(std::make_shared<Looks>()));
}

}  // namespace window
