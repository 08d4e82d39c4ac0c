#include "lives/dateHealth.h"

#include <string>

#include "keys/SavedKeys.h"
#include "lives/LivesSteps.h"
#include "platform/Engine.h"
#include "progress/Score.h"
#include "quiz/Buttons.h"

namespace {

constexpr float kRearmSeconds = 1;
constexpr std::int32_t kHealthMaxFloor = 5;
constexpr std::int32_t kNewGameLives = 5;

}  // namespace

// ---------------------------------------------------------------- hooks

void dateHealth::onStart() {
    auto& store = engine().store();
    lastBasari = store.getFloat(keys::kAchievement);
    yeni1 = store.getInt(keys::kYeni1);
    a = false;
    reache = kRearmSeconds;

    dateNow();

    lives::syncLives(store, health, healthMax);

    fTime = lives::readDate(store, keys::kFT, fTime);
    eTime = lives::readDate(store, keys::kET, eTime);
    timerE = store.getFloat(keys::kTimerE);

    // Minutes that passed while the app was closed.
    if (yeni1 != 0) {
        dateNow();
        if ((eTime - dNow).totalSeconds() > 0) {
            // The period is still running. The end moves to a full minute after its start, since
            // the carry is never stored; "eT" keeps its old text until the next re-arm.
            healthP = 0;
            eTime = fTime.addSeconds(lives::kSecondsPerLife - timerE);
        } else {
            catchUpEndedPeriod();
        }
        addPending();
    }

    lives::syncLives(store, health, healthMax);

    // Until the first run is ended, every start wipes and resets; the first step runs here.
    if (yeni1 == 0) startTask(YeniSil());
}

void dateHealth::onFrame() {
    auto& store = engine().store();
    dateNow();
    if (dNow != fTime) clockMoved = true;
    deltaTime = realDeltaTime();

    lives::showLives(healthT, health, healthMax, livesShown_);

    if (health < healthMax) {
        timer = static_cast<float>((eTime - dNow).secondsComponent());
        lives::showCountdown(timerT, timer, countdownShown_);
        const auto tick = [this] {
            a = true;
            reache -= deltaTime;
            if (reache <= 0) reache = kRearmSeconds;
        };
        if (timer <= 0) {
            // Armed only by an earlier frame, so the first frame after a start never adds a life.
            // A period that began at this very clock reading reads 0 too (60 s is 0 s past the
            // minute); a clock that has not moved since the period began must not give a life.
            // A clock set back and brought forward to that reading has moved.
            if (a && clockMoved) {
                Reward();
                a = false;
            }
            tick();
        } else if (!a) {
            tick();
        }
    }

    if (health >= healthMax) {
        health = healthMax;
        reache -= deltaTime;
        if (reache <= 0) {
            if (timerT) timerT->enabled = false;
            FirstTime();
            reache = kRearmSeconds;
        }
    }

    // This controller opens play on the count it holds, not on the stored one.
    lives::livesGate(store, peer<Buttons>(), health, !(health > 0));

    // A fall of the stored achievement is a wrong answer: it costs the stored count one life.
    lives::spendOnFall(store, lastBasari, health, {eksi, eksiTimer, eksiTimerS, eksiB},
                       engine().time().deltaTime);
}

void dateHealth::onQuit() {}

// ---------------------------------------------------------------- operations

void dateHealth::YeniBitir() {
    yeni1 = 1;
    engine().store().setInt(keys::kYeni1, 1);
    engine().store().flush();
}

platform::Task dateHealth::Yeni() {
    auto& store = engine().store();
    lives::writeFreshLives(store, kNewGameLives);
    store.setFloat(keys::kSkor, 0);
    store.setFloat(keys::kMin, 0);
    store.setFloat(keys::kMax, 100);
    store.setInt(keys::kList, 0);
    store.setInt(keys::kListF, 0);

    if (auto* score = peer<Score>()) {
        score->basari = store.getFloat(keys::kAchievement);
        if (score->slider) {
            score->slider->setMax(store.getFloat(keys::kMax));
            score->slider->setMin(store.getFloat(keys::kMin));
        }
        score->skor = store.getFloat(keys::kSkor);
    }

    lives::readFreshLives(store, lastBasari, health, healthMax, healthP);

    if (auto* hub = peer<Buttons>()) {
        if (hub->tutorial) hub->tutorial->shown = true;
        if (hub->lang) hub->lang->shown = true;
    }
    co_await platform::nextFrame();
}

platform::Task dateHealth::YeniSil() {
    engine().store().deleteAll();
    co_await Yeni();
}

void dateHealth::Reward() {
    dateNow();
    if ((eTime - dNow).totalSeconds() > 0) {
        // The countdown reached zero in the period's last second: the usual case in play.
        healthP = 1;
        timerE = 0;
        FirstTime();
    } else {
        catchUpEndedPeriod();
    }
    addPending();
}

void dateHealth::FirstTime() {
    dateNow();
    lives::beginPeriod(engine().store(), fTime, dNow);
    clockMoved = false;
    EndTime();
}

void dateHealth::EndTime() {
    auto& store = engine().store();
    lives::endPeriod(store, eTime, fTime, lives::kSecondsPerLife);
    lives::markNow(store, dNow, fTime);
    timerE = 0;
}

void dateHealth::dateNow() {
    dNow = engine().clock().now();
}

void dateHealth::HealthMaxU() {
    lives::raiseHealthMax(engine().store(), healthMax);
}

void dateHealth::HealthMaxD() {
    lives::lowerHealthMax(engine().store(), healthMax, kHealthMaxFloor);
}

void dateHealth::Deleteall() {
    engine().store().deleteAll();
}

// ---------------------------------------------------------------- steps

void dateHealth::catchUpEndedPeriod() {
    // The period's life came at its end, which a carry may have set less than a minute after its
    // start; every whole minute after the end is one more, and the rest of a minute carries.
    const platform::TimeSpan pastEnd = dNow - eTime;
    healthP = lives::livesDue(dNow - fTime, pastEnd);
    timerE = lives::minuteCarry(pastEnd);
    dateNow();
    lives::restartPeriod(engine().store(), fTime, eTime, dNow, lives::kSecondsPerLife - timerE);
    clockMoved = false;
}

void dateHealth::addPending() {
    auto& store = engine().store();
    health = lives::cappedLives(health, healthP, healthMax);
    store.setInt(keys::kHealthmax, healthMax);
    store.setInt(keys::kHealth, health);
    healthMax = store.getInt(keys::kHealthmax);
    health = store.getInt(keys::kHealth);
    healthP = 0;
}

void dateHealth::fields(platform::FieldVisitor& v) const {
    v.field("health", health);
    v.field("healthP", healthP);
    v.field("healthMax", healthMax);
    v.field("timer", timer);
    v.field("timerE", timerE);
    v.field("deltaTime", deltaTime);
    v.field("reache", reache);
    v.field("a", a);
    v.field("eksiTimer", eksiTimer);
    v.field("eksiTimerS", eksiTimerS);
    v.field("lastBasari", lastBasari);
    v.field("eksiB", eksiB);
    v.field("yeni", yeni);
    v.field("yeni1", yeni1);
}
