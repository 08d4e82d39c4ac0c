#pragma once
// The device-clock refill policy, always carried, and the lives the rest of the game talks to:
// one more life per minute on the device clock (also while the app is closed), the first-run
// wipe with the new-game reset, and the level's changes to the most. The lives themselves are
// the shared LivesState; with the network clock carried, only the world clock gives them back.
#include <cstdint>

#include "lives/LivesView.h"
#include "platform/DateTime.h"
#include "platform/Scene.h"
#include "platform/Task.h"

class LivesState;

class dateHealth : public platform::Component {
  public:
    std::int32_t healthP = 0;  // lives added by the step now running; 0 between steps

  private:
    platform::DateTime dNow;  // the device clock's now, taken at the start of each step
    bool clockMoved = false;  // a reading of the device clock differed from the period start since it was set

  public:
    float timer = 0;      // seconds component of the period's end - dNow, as the countdown shows it
    float deltaTime = 0;  // unscaled seconds since the last frame step

    LivesView view;    // dateHealth.healthT, dateHealth.timerT, dateHealth.eksi
    float reache = 1;  // unscaled seconds left before the next re-arm while lives are full
    bool a = false;    // armed: a refill step runs only when an earlier frame set this
    std::int32_t yeni = 0;
    std::int32_t yeni1 = 0;  // 0 while the first run has not been ended
    // The first run's tutorial and language panels (the quiz part's Buttons.tutorial and
    // Buttons.lang), handed over by the scene: the new-game reset shows them.
    platform::GameObject* tutorialPanel = nullptr;
    platform::GameObject* languagePanel = nullptr;

    void YeniBitir();
    platform::Task Yeni();
    platform::Task YeniSil();
    void Reward();
    void FirstTime();
    void EndTime();
    void dateNow();
    void HealthMaxU();
    void HealthMaxD();
    void Deleteall();

    void onStart() override;
    void onFrame() override;
    const char* typeName() const override { return "dateHealth"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    // The period has ended: count its whole minutes, carry the rest, start the next one now.
    void catchUpEndedPeriod(LivesState& lives);
    // The world clock, when carried, is the only one trusted to give lives back.
    bool refills() const;
};
