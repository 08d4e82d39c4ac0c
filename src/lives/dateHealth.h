#pragma once
// The lives controller the rest of the game talks to: lives over a maximum, one more life per
// minute on the device clock (also while the app is closed), a life spent whenever the stored
// "Achievement" falls, and the first-run wipe with the new-game reset.
//
// Fields keep the game's declared order; the period times and the frame clock's last reading are
// the controller's own.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Scene.h"
#include "platform/ShownValue.h"
#include "platform/Task.h"
#include "platform/Widgets.h"

class dateHealth : public platform::Component {
  public:
    std::int32_t health = 0;
    std::int32_t healthP = 0;  // lives added by the step now running; 0 between steps
    std::int32_t healthMax = 0;

  private:
    platform::DateTime dNow;   // the device clock's now, taken at the start of each step
    platform::DateTime fTime;  // the refill period begins ("fT")
    platform::DateTime eTime;  // the refill period ends ("eT")
    bool clockMoved = false;   // a reading of the device clock differed from fTime since it was set

  public:
    float timer = 0;      // seconds component of eTime - dNow, as the countdown shows it
    float timerE = 0;     // seconds of a partial minute carried into the next period
    float deltaTime = 0;  // unscaled seconds since the last frame step

    platform::Label* healthT = nullptr;
    platform::Label* timerT = nullptr;
    float reache = 1;  // unscaled seconds left before the next re-arm while lives are full
    bool a = false;    // armed: a refill step runs only when an earlier frame set this
    platform::GameObject* eksi = nullptr;  // the minus indicator
    float eksiTimer = 0;
    float eksiTimerS = 0;
    float lastBasari = 0;  // the stored "Achievement" seen last
    bool eksiB = false;    // the minus indicator is running
    std::int32_t yeni = 0;
    std::int32_t yeni1 = 0;  // 0 while the first run has not been ended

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
    void onQuit() override;
    const char* typeName() const override { return "dateHealth"; }
    void fields(platform::FieldVisitor& v) const override;

  private:
    // What the lives and countdown labels show now.
    platform::ShownValue<std::pair<std::int32_t, std::int32_t>> livesShown_;
    platform::ShownValue<long> countdownShown_;
    // The period has ended: count its whole minutes, carry the rest, start the next one now.
    void catchUpEndedPeriod();
    // health + healthP, capped at the maximum; stored and read back; healthP back to 0.
    void addPending();
};
