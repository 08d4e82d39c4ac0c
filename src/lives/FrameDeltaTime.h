#pragma once
// Sums the real frame time since its set-up and writes the total to the debug log every frame:
// kept in memory for the dump, on stderr only when the game runs with --log.
#include "platform/Scene.h"

class FrameDeltaTime : public platform::Component {
  public:
    float deltaTime = 0;  // unscaled seconds since the last frame step

    float a = 0;

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "FrameDeltaTime"; }
    void fields(platform::FieldVisitor& v) const override;
};
