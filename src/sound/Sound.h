#pragma once
// The game's sounds: it listens to what the game does and starts the matching sound through the
// engine's player. It hears a question's end, the level panel opening and a rewarded video's payout;
// each frame it compares what it saw at its previous frame step for the countdown passing one of
// its last five whole seconds and a life coming back on the clock. Button presses reach it
// directly. While muted ("ses" 0) nothing starts.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"

class Sound : public platform::Component {
  public:
    std::int32_t ses = 1;                   // 1 on, 0 muted; the stored "ses", read every frame
    platform::Image* icon = nullptr;        // the speaker on the switch: "speaker" or "speaker-off"
    static constexpr int kTickSeconds = 5;  // a tick for each of the countdown's last seconds

    void Toggle();
    void press();  // every button of the scene calls it

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Sound"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void play(const char* name);
    void showIcon();

    std::int32_t lastHealth_ = 0;
    float lastCountdown_ = 0;
    bool counting_ = false;
    bool rewarded_ = false;    // a video paid out since the last frame step
    bool levelMoved_ = false;  // the level moved since the last frame step
};
