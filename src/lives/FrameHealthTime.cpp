#include "lives/FrameHealthTime.h"
#include "platform/NumberText.h"

#include "keys/SavedKeys.h"
#include "lives/LivesSteps.h"
#include "platform/Engine.h"
#include "quiz/Buttons.h"

namespace {

constexpr std::int32_t kHealthFloor = 3;
constexpr std::int32_t kFirstRunLives = 3;

}  // namespace

void FrameHealthTime::onStart() {
    auto& s = engine().store();
    lives::syncLives(s, health, healthMax);

    lives::readFrameClockStart(s, lastBasari, eksiTimer, eksiTimerS, yeni, timer, a);

    if (yeni != 0) {
        if (health < healthMax) {
            periodCheck();
        } else {
            timer = lives::kSecondsPerLife;
            healthP = 0;
            dNow = engine().clock().now();
            FirstTime();
        }
    }
    if (yeni == 0) {
        lives::writeFreshLives(s, kFirstRunLives);
        lives::readFreshLives(s, lastBasari, health, healthMax, healthP);
        // The first period begins now, not at the date-time minimum the field starts with.
        dNow = engine().clock().now();
        FirstTime();
    }
    lives::showLives(healthT, health, healthMax, livesShown_);
}

void FrameHealthTime::periodCheck() {
    if (lives::checkPeriod(engine().store(), engine().clock(), fTime, eTime, dNow, healthP, timer)) Reward();
}

void FrameHealthTime::onFrame() {
    auto& s = engine().store();
    auto& t = engine().time();
    deltaTime = realDeltaTime();
    lives::showLives(healthT, health, healthMax, livesShown_);
    lives::countdownStep(timerT, health, healthMax, timer, countdownShown_);
    lives::livesGate(s, peer<Buttons>(), health, s.getInt(keys::kHealth) < 1);

    if (health < healthMax) {
        timer -= deltaTime;
        s.setFloat(keys::kTimer, timer);
        if (timer <= 0) periodCheck();
    }

    lives::spendOnFall(s, lastBasari, health, {eksi, eksiTimer, eksiTimerS, eksiB}, t.deltaTime);
}

void FrameHealthTime::Reward() {
    auto& s = engine().store();
    dNow = engine().clock().now();
    lives::saveLivesAndCountdown(s, health, healthP, healthMax, timer);
    lives::grantPendingLives(s, health, healthP, healthMax, timer);
    lives::restartPeriod(s, fTime, eTime, dNow, lives::kSecondsPerLife);
    engine().log().line("aaa" + platform::numtext::general(timer));
    if (timer <= 0) a = false;
}

void FrameHealthTime::FirstTime() {
    lives::beginPeriod(engine().store(), fTime, dNow);
    EndTime();
}

void FrameHealthTime::EndTime() {
    auto& s = engine().store();
    lives::endPeriod(s, eTime, fTime, lives::kSecondsPerLife);
    lives::markNow(s, dNow, fTime);
    timer = static_cast<float>((eTime - dNow).totalSeconds());
    a = true;
}

void FrameHealthTime::HealthMaxU() {
    lives::raiseHealthMax(engine().store(), healthMax);
}

void FrameHealthTime::HealthMaxD() {
    lives::lowerHealthMax(engine().store(), healthMax, kHealthFloor);
}

void FrameHealthTime::fields(platform::FieldVisitor& v) const {
    v.field("health", health);
    v.field("healthP", healthP);
    v.field("healthMax", healthMax);
    v.field("timer", timer);
    v.field("eksiTimer", eksiTimer);
    v.field("eksiTimerS", eksiTimerS);
    v.field("lastBasari", lastBasari);
    v.field("eksiB", eksiB);
    v.field("deltaTime", deltaTime);
    v.field("yeni", yeni);
    v.field("a", a);
}
