#pragma once
// One lives controller's corner of the screen: the count over the most, the countdown to the
// next life, and the minus indicator a spent life shows for a moment. Every controller carried
// shows the one lives state, and each its own countdown.
#include <cstdint>
#include <utility>

#include "platform/FieldVisitor.h"
#include "platform/Scene.h"
#include "platform/ShownValue.h"
#include "platform/Widgets.h"

class LivesState;

struct LivesView {
    platform::Label* healthT = nullptr;
    platform::Label* timerT = nullptr;
    platform::GameObject* eksi = nullptr;  // the minus indicator
    float eksiTimer = 0;                   // frame time left before the minus hides
    float eksiTimerS = 0;                  // the minus's whole showing time
    bool eksiB = false;                    // the minus is showing

    // "health/healthMax"; a frame in which neither count changed formats nothing.
    void showLives(const LivesState& lives);
    // The countdown on, reading "00:" and the two digits of the seconds left; past zero (the
    // label built before the refill that follows) it reads 00:00, never below.
    void showCountdown(float seconds);
    // The frame clocks' countdown: shown while lives are missing; hidden, and back to a whole
    // period, when they are full.
    void countdownStep(const LivesState& lives, float& timer);
    // Each life spent shows the minus. It runs on scaled time, so a paused game holds it; a
    // second spend while it runs does not lengthen it.
    void followSpends(const LivesState& lives, float scaledDelta);
    // The minus's fields, as the dump names them.
    void fields(platform::FieldVisitor& v) const;

  private:
    platform::ShownValue<std::pair<std::int32_t, std::int32_t>> livesShown_;
    platform::ShownValue<long> countdownShown_;
    std::int32_t seenSpent_ = 0;
};
