#pragma once
// Small helpers for building the scene: every object gets its name, parent, rect and widget in one call.
#include <string>

#include "platform/Engine.h"

namespace scenekit {

inline platform::GameObject& object(platform::GameObject& parent, std::string name, bool shown = true) {
    auto& o = parent.addChild(std::move(name));
    o.shown = shown;
    return o;
}

inline platform::Label& label(platform::GameObject& parent, std::string name, std::string text = {}) {
    auto& l = object(parent, std::move(name)).setWidget<platform::Label>();
    l.text = std::move(text);
    return l;
}

inline platform::Button& button(platform::GameObject& parent, std::string name) {
    return object(parent, std::move(name)).setWidget<platform::Button>();
}

inline platform::Image& image(platform::GameObject& parent, std::string name, std::string sprite = {}) {
    auto& i = object(parent, std::move(name)).setWidget<platform::Image>();
    i.sprite = std::move(sprite);
    return i;
}

inline platform::Slider& slider(platform::GameObject& parent, std::string name) {
    return object(parent, std::move(name)).setWidget<platform::Slider>();
}

// The object an earlier builder made; a missing one is a fault in the scene, so it stops here.
platform::GameObject& require(platform::Engine& engine, const std::string& name);

}  // namespace scenekit
