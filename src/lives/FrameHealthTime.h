#pragma once
// The frame-clock refill policy: its countdown sums real frame time, and when it runs out the
// stored refill period is checked against the device clock, with no network. The lives are the
// shared LivesState; with the network clock carried, only the world clock gives them back.
#include <cstdint>

#include "lives/LivesView.h"
#include "platform/DateTime.h"
#include "platform/Scene.h"

class FrameHealthTime : public platform::Component {
  public:
    std::int32_t healthP = 0;
    float timer = 0;
    LivesView view;       // FrameHealthTime.healthT, FrameHealthTime.timerT, FrameHealthTime.eksi
    float deltaTime = 0;  // unscaled seconds since the last frame step

    // Read from "yeni" with this as the default, so the scene decides while the key is absent.
    std::int32_t yeni = 0;
    bool a = false;

  private:
    platform::DateTime dNow;

  public:
    void Reward();
    void FirstTime();
    void EndTime();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "FrameHealthTime"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    // The stored period against the device clock; an ended one with whole minutes gives them.
    void periodCheck();
};
