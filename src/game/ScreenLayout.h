#pragma once
// Which layout the scene is in: tall (a phone held upright, the 405 x 720 canvas) or wide (a phone
// on its side, a tablet, a desktop window: the 720 x 405 canvas, the question beside the answers
// and the bars across). The window and the page choose by their screen's shape before every
// picture; a switch moves objects only, so every state of the game stays as it was.
#include <optional>
#include <utility>
#include <vector>

#include "platform/Engine.h"

// Wide when the screen is wider than tall.
bool wideScreen(int width, int height);

// Lays the running scene out wide or tall.
void useLayout(platform::Engine& engine, bool wide);

// Where the layout in use puts an object, in its parent's frame; none for one the layout's table
// does not place whole. For a component that moves a laid-out object for a while and puts it back.
std::optional<platform::RectTransform> laidOutRect(const platform::GameObject& o);

// Kept on the canvas: the layout in use (the dump's ScreenLayout.wide) and where the wide layout
// took each object from, to put it back.
class ScreenLayout : public platform::Component {
  public:
    bool wide = false;

    struct Kept {
        platform::GameObject* object;
        platform::RectTransform rect;
        unsigned set;  // the parts of the rect the wide layout changed
    };
    std::vector<Kept> tall;

    const char* typeName() const override { return "ScreenLayout"; }
    void fields(platform::FieldVisitor& v) const override { v.field("wide", wide); }
};
