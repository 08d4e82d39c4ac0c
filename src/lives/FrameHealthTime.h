#pragma once
// The frame-clock lives controller: its countdown sums real frame time, and when it runs out the
// stored refill period is checked against the device clock, with no network.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Scene.h"
#include "platform/ShownValue.h"

class FrameHealthTime : public platform::Component {
  public:
    std::int32_t health = 0;
    std::int32_t healthP = 0;
    std::int32_t healthMax = 0;
    float timer = 0;
    platform::Label* healthT = nullptr;
    platform::Label* timerT = nullptr;
    platform::GameObject* eksi = nullptr;
    float eksiTimer = 0;
    float eksiTimerS = 0;
    float lastBasari = 0;
    bool eksiB = false;
    float deltaTime = 0;  // unscaled seconds since the last frame step

    // Read from "yeni" with this as the default, so the scene decides while the key is absent.
    std::int32_t yeni = 0;
    bool a = false;

  private:
    platform::DateTime dNow;
    platform::DateTime fTime;
    platform::DateTime eTime;

  public:
    void Reward();
    void FirstTime();
    void EndTime();
    void HealthMaxU();
    void HealthMaxD();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "FrameHealthTime"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    // What the lives and countdown labels show now.
    platform::ShownValue<std::pair<std::int32_t, std::int32_t>> livesShown_;
    platform::ShownValue<long> countdownShown_;
    // The stored period against the device clock; an ended one with whole minutes gives them.
    void periodCheck();
};
