#pragma once
// Small motion where it helps the player follow what happened: a panel fades in and slides up a
// little as it turns shown, and the lives heart pulses when a life comes back. Time is real time
// (a paused or scaled game clock does not hold a fade back).
//
// It only sets how its objects are drawn (GameObject's opacity, offsetY and pictureScale), never
// where they are or whether they show, so no rule and no press depends on it. A panel already
// shown at the scene's first frame, and the lives the scene starts with, play nothing; once
// everything has settled, nothing changes from frame to frame, so an idle window draws nothing.
// With `reduced` (the player's wish for less motion) nothing plays: what shows is at rest at once.
#include <cstdint>
#include <vector>

#include "platform/Scene.h"

class Motion : public platform::Component {
  public:
    float panelSeconds = 0.2f;  // a panel's fade and slide in, eased out
    float panelRise = 12;       // layout units a panel slides up from
    float pulseSeconds = 0.4f;  // the heart's pulse, up and back
    float pulseScale = 1.25f;   // the heart's largest size
    // A player's wish for less motion: every fade, slide and pulse becomes a cut.
    bool reduced = false;

    // Set by the scene: the panels that come in with a fade, and the label that carries the heart.
    std::vector<platform::GameObject*> panels;
    platform::GameObject* heart = nullptr;

    // Whether a fade or a pulse is under way: the window and the page run every frame until it ends.
    bool playing() const;

    void onFrame() override;
    const char* typeName() const override { return "Motion"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void playPanels(float dt);
    void playHeart(float dt);

    bool first_ = true;
    std::vector<float> panelTime_;  // real seconds since each panel turned shown; negative: at rest
    std::vector<bool> wasShown_;
    float pulseTime_ = -1;  // real seconds into the heart's pulse; negative: at rest
    std::int32_t lastHealth_ = 0;
};
