#pragma once
// The page's look-up of scene objects by their scene names, as the headless driver names them,
// for tests and tools that drive the page: one object, or every text the player can see.
#include <string>

#include "platform/Engine.h"
#include "view/AccessibleScene.h"
#include "view/DrawList.h"

namespace web {

// One JSON object: {"name", "shown", "visible", "box": {x, y, w, h} in output pixels, and by
// widget "text", "interactable", "sprite", "value"/"min"/"max"; "rect": {x, y} its anchored
// position}; or null when no object has the name.
std::string lookUp(platform::Engine& engine, const draw::DrawList& picture, const std::string& name);

// The plain public fields of the first component of that type name ({"sahih": true, ...}), or
// null.
std::string componentFields(platform::Engine& engine, const std::string& typeName);

// A JSON array of the texts of every label shown in the hierarchy, in drawing order.
std::string visibleTexts(platform::Engine& engine);

// The scene for the page's accessibility tree: {"lang", "controls": [{"name", "label", "x", "y",
// "w", "h"}] with boxes in output pixels, "say": what to announce, "said": how many so far}.
std::string accessibleJson(const window::AccessibleScene& scene, const draw::DrawList& picture);

}  // namespace web
