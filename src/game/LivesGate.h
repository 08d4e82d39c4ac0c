#pragma once
// Whether a question can be started: the start and next buttons open while the player holds a
// life and close at none. Decided here alone, from the shared lives state, every frame; nothing
// else writes the two buttons' interactable flag.
#include "platform/Scene.h"

class LivesGate : public platform::Component {
  public:
    bool open = true;  // the two buttons can be pressed

    void onFrame() override;
    const char* typeName() const override { return "LivesGate"; }
    void fields(platform::FieldVisitor& v) const override;
};
