#pragma once
// On the game root beside the rules: no fields, and nothing to do in any hook.
#include "platform/Scene.h"

class Tutorial : public platform::Component {
  public:
    const char* typeName() const override { return "Tutorial"; }
};
