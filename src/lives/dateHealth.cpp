#include "lives/dateHealth.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "game/SavedKeys.h"
#include "platform/Engine.h"
#include "progress/Score.h"
#include "quiz/Buttons.h"

namespace {

constexpr float kPeriodSeconds = 60;
constexpr float kRearmSeconds = 1;
constexpr std::int32_t kHealthMaxFloor = 5;

// Whole minutes of a span. A clock thousands of years away from the period start (a lost "fT"
// reads as year 1) would not fit the count, so it stops at the int limits instead of wrapping.
std::int32_t wholeMinutes(platform::TimeSpan span) {
    const std::int64_t minutes = span.ticks() / (60 * platform::TimeSpan::kTicksPerSecond);
    if (minutes > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (minutes < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return span.wholeMinutes();
}

// The "00" pattern: a whole number with at least two digits, its sign in front.
std::string twoDigits(float value) {
    const long rounded = std::lround(value);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%s%02ld", rounded < 0 ? "-" : "", rounded < 0 ? -rounded : rounded);
    return buf;
}

}  // namespace

// ---------------------------------------------------------------- hooks

void dateHealth::onStart() {
    auto& store = engine().store();
    lastBasari = store.getFloat(keys::kAchievement);
    yeni1 = store.getInt(keys::kYeni1);
    a = false;
    reache = kRearmSeconds;

    _lastframetime = engine().time().realtimeSinceStartup;
    dateNow();

    sync();

    fTime = readDateTime(keys::kFT, fTime);
    eTime = readDateTime(keys::kET, eTime);
    timerE = store.getFloat(keys::kTimerE);

    // Minutes that passed while the app was closed.
    if (yeni1 != 0) {
        dateNow();
        if ((eTime - dNow).totalSeconds() > 0) {
            // The period is still running. The end moves to a full minute after its start, since
            // the carry is never stored; "eT" keeps its old text until the next re-arm.
            healthP = 0;
            eTime = fTime.addSeconds(kPeriodSeconds - timerE);
        } else {
            catchUpEndedPeriod();
        }
        addPending();
    }

    sync();

    // Until the first run is ended, every start wipes and resets; the first step runs here.
    if (yeni1 == 0) startTask(YeniSil());
}

void dateHealth::onFrame() {
    auto& store = engine().store();
    dateNow();
    const float now = engine().time().realtimeSinceStartup;
    deltaTime = now - _lastframetime;
    _lastframetime = now;

    if (healthT) healthT->text = std::to_string(health) + "/" + std::to_string(healthMax);

    if (health < healthMax) {
        if (timerT) timerT->enabled = true;
        timer = static_cast<float>((eTime - dNow).secondsComponent());
        if (timerT) timerT->text = "00:" + twoDigits(timer);
        const auto tick = [this] {
            a = true;
            reache -= deltaTime;
            if (reache <= 0) reache = kRearmSeconds;
        };
        if (timer <= 0) {
            // Armed only by an earlier frame, so the first frame after a start never adds a life.
            // A period that began at this very clock reading reads 0 too (60 s is 0 s past the
            // minute); a clock that has not moved since the last life must not give another.
            if (a && dNow != fTime) {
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

    auto* hub = peer<Buttons>();
    const bool canPlay = health > 0;
    if (!canPlay) {
        health = 0;
        store.setInt(keys::kHealth, 0);
    }
    if (hub && hub->baslaButton) hub->baslaButton->interactable = canPlay;
    if (hub && hub->yeniSoruButton) hub->yeniSoruButton->interactable = canPlay;

    // A fall of the stored achievement is a wrong answer: it costs the stored count one life.
    const float achievement = store.getFloat(keys::kAchievement);
    if (achievement < lastBasari) {
        health = store.getInt(keys::kHealth) - 1;
        store.setInt(keys::kHealth, health);
        lastBasari = achievement;
        eksiB = true;
    } else {
        lastBasari = achievement;
        if (!eksiB) return;
    }

    // The minus indicator runs on scaled time, so a paused game holds it; a second spend while it
    // runs does not lengthen it.
    eksiTimer -= engine().time().deltaTime;
    if (eksi) eksi->shown = true;
    if (eksiTimer <= 0) {
        eksiB = false;
        eksiTimer = eksiTimerS;
        if (eksi) eksi->shown = false;
    }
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
    store.setFloat(keys::kAchievement, 0);
    store.setInt(keys::kHealth, 5);
    store.setInt(keys::kHealthmax, 5);
    store.setInt(keys::kHealthP, 1);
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

    lastBasari = store.getFloat(keys::kAchievement);
    health = store.getInt(keys::kHealth);
    healthMax = store.getInt(keys::kHealthmax);
    healthP = store.getInt(keys::kHealthP);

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
    fTime = dNow;
    engine().store().setString(keys::kFT, fTime.text());
    EndTime();
}

void dateHealth::EndTime() {
    eTime = fTime.addSeconds(kPeriodSeconds);
    engine().store().setString(keys::kET, eTime.text());
    dNow = fTime;
    timerE = 0;
    engine().store().setString(keys::kDN, dNow.text());
}

void dateHealth::dateNow() {
    dNow = engine().clock().now();
}

void dateHealth::HealthMaxU() {
    auto& store = engine().store();
    healthMax = store.getInt(keys::kHealthmax) + 1;
    store.setInt(keys::kHealthmax, healthMax);
}

void dateHealth::HealthMaxD() {
    auto& store = engine().store();
    healthMax = store.getInt(keys::kHealthmax) - 1;
    store.setInt(keys::kHealthmax, healthMax);
    if (healthMax <= kHealthMaxFloor) {
        healthMax = kHealthMaxFloor;
        store.setInt(keys::kHealthmax, kHealthMaxFloor);
    }
}

void dateHealth::Deleteall() {
    engine().store().deleteAll();
}

// ---------------------------------------------------------------- steps

void dateHealth::sync() {
    auto& store = engine().store();
    healthMax = store.getInt(keys::kHealthmax);
    health = store.getInt(keys::kHealth);
    store.setInt(keys::kHealthmax, healthMax);
    store.setInt(keys::kHealth, health);
}

void dateHealth::catchUpEndedPeriod() {
    auto& store = engine().store();
    const platform::TimeSpan elapsed = dNow - fTime;
    healthP = wholeMinutes(elapsed);
    timerE = std::fmod(static_cast<float>(std::fabs(elapsed.totalSeconds())), kPeriodSeconds);
    dateNow();
    fTime = dNow;
    eTime = fTime.addSeconds(kPeriodSeconds - timerE);
    store.setString(keys::kFT, fTime.text());
    store.setString(keys::kET, eTime.text());
}

void dateHealth::addPending() {
    auto& store = engine().store();
    const std::int64_t sum = static_cast<std::int64_t>(health) + healthP;
    health = sum >= healthMax ? healthMax : static_cast<std::int32_t>(sum);
    store.setInt(keys::kHealthmax, healthMax);
    store.setInt(keys::kHealth, health);
    healthMax = store.getInt(keys::kHealthmax);
    health = store.getInt(keys::kHealth);
    healthP = 0;
}

platform::DateTime dateHealth::readDateTime(const char* key, platform::DateTime current) const {
    // A text the clock cannot read (another regional format, a damaged store) counts as absent.
    return platform::DateTime::parse(engine().store().getString(key, current.text())).value_or(current);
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
