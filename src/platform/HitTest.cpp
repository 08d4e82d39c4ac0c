#include "platform/HitTest.h"

namespace platform {

HitBox hitBoxOf(const GameObject& o) {
    const GameObject* sized = &o;
    while (sized && sized->rect.width <= 0 && sized->rect.height <= 0) sized = sized->parent();
    const float w = sized ? sized->rect.width : 0, h = sized ? sized->rect.height : 0;
    return HitBox{o.worldX() - w / 2, o.worldY() - h / 2, w, h};
}

bool detail::containsDeep(const GameObject& o, float x, float y) {
    if (hitBoxOf(o).contains(x, y)) return true;
    for (auto& child : o.children()) {
        if (child->shown && containsDeep(*child, x, y)) return true;
    }
    return false;
}

}  // namespace platform
