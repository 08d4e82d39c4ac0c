#pragma once
// The countdown warns in its last five seconds: its figure turns red and pulses once a second,
// with the tick the sound already plays, and the red draws its pill with a heavy edge (the pill's
// look, Look::warningEdge), so the warning is not the colour alone. The pulse is drawn only (the
// label's opacity), so no rule and no press depends on it, and a wish for less motion
// (Motion::reduced) leaves it out, keeping the red and the edge; the colour is the label's own, so
// the dump carries it.
#include "platform/Scene.h"
#include "platform/Widgets.h"

class CountdownWarning : public platform::Component {
  public:
    float seconds = 5;                       // the warning's length, before the countdown's end
    platform::GameObject* figure = nullptr;  // the countdown's "0.0" (Timer.timerT)
    bool warning = false;                    // the figure warns now

    void onFrame() override;
    const char* typeName() const override { return "CountdownWarning"; }
    void fields(platform::FieldVisitor& v) const override;
};
