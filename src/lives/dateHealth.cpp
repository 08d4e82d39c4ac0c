#include "lives/dateHealth.h"

#include "events/NewGame.h"
#include "keys/SavedKeys.h"
#include "lives/HealthTime.h"
#include "lives/LivesState.h"
#include "lives/LivesSteps.h"
#include "platform/Engine.h"

namespace {

constexpr float kRearmSeconds = 1;
constexpr std::int32_t kNewGameLives = 5;

}  // namespace

// ---------------------------------------------------------------- hooks

void dateHealth::onStart() {
    auto& store = engine().store();
    yeni1 = store.getInt(keys::kYeni1);
    a = false;
    reache = kRearmSeconds;
    dateNow();

    auto* lives = peer<LivesState>();
    if (!lives) return;
    lives->readPeriod();
    lives->carry = store.getFloat(keys::kTimerE);

    // Minutes that passed while the app was closed.
    if (yeni1 != 0 && refills()) {
        dateNow();
        if ((lives->periodEnd() - dNow).totalSeconds() > 0) {
            // The period is still running. The end moves to a full minute after its start, since
            // the carry is never stored; "eT" keeps its old text until the next re-arm.
            healthP = 0;
            lives->moveEnd(lives->periodStart().addSeconds(lives::kSecondsPerLife - lives->carry));
        } else {
            catchUpEndedPeriod(*lives);
        }
        lives->add(healthP);
        healthP = 0;
    }

    // Until the first run is ended, every start wipes and resets; the first step runs here.
    if (yeni1 == 0) startTask(YeniSil());
}

void dateHealth::onFrame() {
    auto* lives = peer<LivesState>();
    if (!lives) return;
    dateNow();
    if (dNow != lives->periodStart()) clockMoved = true;
    deltaTime = realDeltaTime();

    view.showLives(*lives);

    if (lives->health < lives->healthMax) {
        timer = static_cast<float>((lives->periodEnd() - dNow).secondsComponent());
        view.showCountdown(timer);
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

    if (lives->health >= lives->healthMax) {
        lives->capInMemory();
        reache -= deltaTime;
        if (reache <= 0) {
            if (view.timerT) view.timerT->enabled = false;
            FirstTime();
            reache = kRearmSeconds;
        }
    }

    view.followSpends(*lives, engine().time().deltaTime);
}

// ---------------------------------------------------------------- operations

void dateHealth::YeniBitir() {
    yeni1 = 1;
    engine().store().setInt(keys::kYeni1, 1);
    engine().store().flush();
}

platform::Task dateHealth::Yeni() {
    auto& store = engine().store();
    if (auto* lives = peer<LivesState>()) lives->newGame(kNewGameLives);
    store.setFloat(keys::kSkor, 0);
    store.setFloat(keys::kMin, 0);
    store.setFloat(keys::kMax, 100);
    store.setInt(keys::kList, 0);
    store.setInt(keys::kListF, 0);
    engine().signal<events::NewGame>().emit({});
    healthP = store.getInt(keys::kHealthP);

    if (tutorialPanel) tutorialPanel->shown = true;
    if (languagePanel) languagePanel->shown = true;
    co_await platform::nextFrame();
}

platform::Task dateHealth::YeniSil() {
    engine().store().deleteAll();
    co_await Yeni();
}

void dateHealth::Reward() {
    auto* lives = peer<LivesState>();
    if (!lives || !refills()) return;
    dateNow();
    if ((lives->periodEnd() - dNow).totalSeconds() > 0) {
        // The countdown reached zero in the period's last second: the usual case in play.
        healthP = 1;
        lives->carry = 0;
        FirstTime();
    } else {
        catchUpEndedPeriod(*lives);
    }
    lives->add(healthP);
    healthP = 0;
}

void dateHealth::FirstTime() {
    auto* lives = peer<LivesState>();
    if (!lives) return;
    dateNow();
    lives->beginPeriod(dNow);
    clockMoved = false;
    EndTime();
}

void dateHealth::EndTime() {
    auto* lives = peer<LivesState>();
    if (!lives) return;
    lives->endPeriod(lives::kSecondsPerLife);
    dNow = lives->periodStart();
    lives->markNow();
    lives->carry = 0;
}

void dateHealth::dateNow() {
    dNow = engine().clock().now();
}

void dateHealth::HealthMaxU() {
    if (auto* lives = peer<LivesState>()) lives->raiseMost();
}

void dateHealth::HealthMaxD() {
    if (auto* lives = peer<LivesState>()) lives->lowerMost();
}

void dateHealth::Deleteall() {
    engine().store().deleteAll();
}

// ---------------------------------------------------------------- steps

bool dateHealth::refills() const {
    return peer<HealthTime>() == nullptr;
}

void dateHealth::catchUpEndedPeriod(LivesState& lives) {
    // The period's life came at its end, which a carry may have set less than a minute after its
    // start; every whole minute after the end is one more, and the rest of a minute carries.
    const platform::TimeSpan pastEnd = dNow - lives.periodEnd();
    healthP = lives::livesDue(dNow - lives.periodStart(), pastEnd);
    lives.carry = lives::minuteCarry(pastEnd);
    dateNow();
    lives.restartPeriod(dNow, lives::kSecondsPerLife - lives.carry);
    clockMoved = false;
}

void dateHealth::fields(platform::FieldVisitor& v) const {
    const auto* lives = peer<LivesState>();
    v.field("health", lives ? lives->health : 0);
    v.field("healthP", healthP);
    v.field("healthMax", lives ? lives->healthMax : 0);
    v.field("timer", timer);
    v.field("timerE", lives ? lives->carry : 0.0f);
    v.field("deltaTime", deltaTime);
    v.field("reache", reache);
    v.field("a", a);
    view.fields(v);
    v.field("yeni", yeni);
    v.field("yeni1", yeni1);
}
