#pragma once
// Sums the real frame time since its set-up and writes the total to the debug log every frame.
#include "platform/Scene.h"

class FrameDeltaTime : public platform::Component {
  public:
    static inline float deltaTime = 0;

  private:
    static inline float _lastframetime = 0;

  public:
    float a = 0;

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "FrameDeltaTime"; }
    void fields(platform::FieldVisitor& v) const override;
};
