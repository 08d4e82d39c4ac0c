#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/ShownValue.h"

// The countdown of the question on show: 25 seconds of real time, running only while the
// countdown panel is shown. The seconds left are what an answer is worth.
class Timer : public platform::Component {
  public:
    // Seconds of real time a question runs for, and so the most an answer is worth.
    static constexpr float kQuestionSeconds = 25;

    float currentTime = 0;
    float startingTime = kQuestionSeconds;
    platform::Label* timerT = nullptr;
    // Unscaled seconds since the last frame step: the countdown keeps running while the game is
    // paused.
    float deltaTime = 0;

    // A question drawn: the full time, shown at once. The first picture of a new question reads
    // it even before the next frame step counts it down.
    void restart();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "Timer"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    void showTenth();

    platform::ShownValue<float> shown_;  // what timerT shows
};
