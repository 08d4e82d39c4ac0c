#include "lives/FrameHealthTime.h"

#include "keys/SavedKeys.h"
#include "lives/HealthTime.h"
#include "lives/LivesState.h"
#include "lives/LivesSteps.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"

void FrameHealthTime::onStart() {
    view.eksiTimer = view.eksiTimerS = 1;
    lives::readFrameClockStart(engine().store(), yeni, timer, a);
    auto* lives = peer<LivesState>();
    if (!lives) return;

    if (yeni != 0 && lives->health < lives->healthMax) {
        periodCheck();
    } else {
        // Full lives, or the first run with this clock: the period begins now. The lives are the
        // game's, whatever this clock has seen before.
        timer = lives::kSecondsPerLife;
        healthP = 0;
        dNow = engine().clock().now();
        FirstTime();
    }
    view.showLives(*lives);
}

void FrameHealthTime::periodCheck() {
    auto* lives = peer<LivesState>();
    if (!lives) return;
    dNow = engine().clock().now();
    // With the network clock carried, the device clock alone gives no life back.
    if (lives::checkPeriod(*lives, dNow, healthP, timer) && !peer<HealthTime>()) Reward();
}

void FrameHealthTime::onFrame() {
    auto& s = engine().store();
    auto* lives = peer<LivesState>();
    if (!lives) return;
    deltaTime = realDeltaTime();
    view.showLives(*lives);
    view.countdownStep(*lives, timer);

    if (lives->health < lives->healthMax) {
        timer -= deltaTime;
        s.setFloat(keys::kTimer, timer);
        if (timer <= 0) periodCheck();
    }

    view.followSpends(*lives, engine().time().deltaTime);
}

void FrameHealthTime::Reward() {
    auto& s = engine().store();
    auto* lives = peer<LivesState>();
    if (!lives) return;
    dNow = engine().clock().now();
    lives->add(healthP);
    healthP = 0;
    s.setInt(keys::kHealthP, 0);
    s.setFloat(keys::kTimer, timer);
    lives->restartPeriod(dNow, lives::kSecondsPerLife);
    engine().log().line("aaa" + platform::numtext::general(timer));
    if (timer <= 0) a = false;
}

void FrameHealthTime::FirstTime() {
    if (auto* lives = peer<LivesState>()) lives->beginPeriod(dNow);
    EndTime();
}

void FrameHealthTime::EndTime() {
    auto* lives = peer<LivesState>();
    if (!lives) return;
    lives->endPeriod(lives::kSecondsPerLife);
    dNow = lives->periodStart();
    lives->markNow();
    timer = static_cast<float>((lives->periodEnd() - dNow).totalSeconds());
    a = true;
}

void FrameHealthTime::fields(platform::FieldVisitor& v) const {
    const auto* lives = peer<LivesState>();
    v.field("health", lives ? lives->health : 0);
    v.field("healthP", healthP);
    v.field("healthMax", lives ? lives->healthMax : 0);
    v.field("timer", timer);
    view.fields(v);
    v.field("deltaTime", deltaTime);
    v.field("yeni", yeni);
    v.field("a", a);
}
