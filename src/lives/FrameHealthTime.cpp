#include "lives/FrameHealthTime.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "game/SavedKeys.h"
#include "platform/Engine.h"
#include "quiz/Buttons.h"

namespace {

constexpr float kPeriod = 60;
constexpr std::int32_t kHealthFloor = 3;

std::string general(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// "00": rounded to a whole number, at least two digits, a minus sign only when it is below zero.
std::string twoDigits(float v) {
    const long n = std::lround(v);
    std::string digits = std::to_string(std::labs(n));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

platform::DateTime readDate(platform::PreferenceStore& store, const char* key, platform::DateTime current) {
    auto parsed = platform::DateTime::parse(store.getString(key, current.text()));
    return parsed ? *parsed : current;
}

}  // namespace

void FrameHealthTime::sync() {
    auto& s = engine().store();
    healthMax = s.getInt(keys::kHealthmax);
    health = s.getInt(keys::kHealth);
    s.setInt(keys::kHealthmax, healthMax);
    s.setInt(keys::kHealth, health);
}

void FrameHealthTime::livesLabel() {
    if (healthT) healthT->text = std::to_string(health) + "/" + std::to_string(healthMax);
}

void FrameHealthTime::onStart() {
    auto& s = engine().store();
    sync();
    _lastframetime = engine().time().realtimeSinceStartup;

    lastBasari = s.getFloat(keys::kAchievement);
    eksiTimer = 1;
    eksiTimerS = 1;

    yeni = s.getInt(keys::kYeni, yeni);
    timer = s.getFloat(keys::kTimer);
    if (timer > 0) a = true;

    if (yeni != 0) {
        if (health < healthMax) {
            periodCheck();
        } else {
            timer = kPeriod;
            healthP = 0;
            dNow = engine().clock().now();
            FirstTime();
        }
    }
    if (yeni == 0) {
        s.setFloat(keys::kAchievement, 0);
        s.setInt(keys::kHealth, 3);
        s.setInt(keys::kHealthmax, 3);
        s.setInt(keys::kHealthP, 1);
        lastBasari = s.getFloat(keys::kAchievement);
        health = s.getInt(keys::kHealth);
        healthMax = s.getInt(keys::kHealthmax);
        healthP = s.getInt(keys::kHealthP);
        // The first period begins now, not at the date-time minimum the field starts with.
        dNow = engine().clock().now();
        FirstTime();
    }
    livesLabel();
}

void FrameHealthTime::periodCheck() {
    auto& s = engine().store();
    fTime = readDate(s, keys::kFT, fTime);
    eTime = readDate(s, keys::kET, eTime);
    dNow = engine().clock().now();
    const double left = (eTime - dNow).totalSeconds();
    if (left > 0) {
        // Not over yet: count on to the stored end.
        healthP = 1;
        timer = std::fmod(std::fabs(static_cast<float>(left)), kPeriod);
    } else {
        const auto since = dNow - fTime;
        healthP = since.wholeMinutes();
        timer = kPeriod - std::fmod(std::fabs(static_cast<float>(since.totalSeconds())), kPeriod);
        if (healthP >= 1) Reward();
    }
}

void FrameHealthTime::onFrame() {
    auto& s = engine().store();
    auto& t = engine().time();
    deltaTime = t.realtimeSinceStartup - _lastframetime;
    _lastframetime = t.realtimeSinceStartup;
    livesLabel();

    if (health < healthMax) {
        if (timerT) {
            timerT->enabled = true;
            timerT->text = "00:" + twoDigits(timer);
        }
    }
    if (health >= healthMax) {
        if (timerT) timerT->enabled = false;
        timer = kPeriod;
    }

    const bool noLives = s.getInt(keys::kHealth) < 1;
    if (noLives) {
        health = 0;
        s.setInt(keys::kHealth, 0);
    }
    if (auto* buttons = peer<Buttons>()) {
        if (buttons->baslaButton) buttons->baslaButton->interactable = !noLives;
        if (buttons->yeniSoruButton) buttons->yeniSoruButton->interactable = !noLives;
    }

    if (health < healthMax) {
        timer -= deltaTime;
        s.setFloat(keys::kTimer, timer);
        if (timer <= 0) periodCheck();
    }

    const float achievement = s.getFloat(keys::kAchievement);
    if (achievement < lastBasari) {
        health = s.getInt(keys::kHealth) - 1;
        s.setInt(keys::kHealth, health);
        lastBasari = achievement;
        eksiB = true;
    } else {
        lastBasari = achievement;
        if (!eksiB) return;
    }
    eksiTimer -= t.deltaTime;
    if (eksi) eksi->shown = true;
    if (eksiTimer <= 0) {
        eksiB = false;
        eksiTimer = eksiTimerS;
        if (eksi) eksi->shown = false;
    }
}

void FrameHealthTime::Reward() {
    auto& s = engine().store();
    dNow = engine().clock().now();

    s.setInt(keys::kHealthP, healthP);
    s.setInt(keys::kHealth, health);
    s.setInt(keys::kHealthmax, healthMax);
    s.setFloat(keys::kTimer, timer);
    healthP = s.getInt(keys::kHealthP);
    health = s.getInt(keys::kHealth);
    healthMax = s.getInt(keys::kHealthmax);
    timer = s.getFloat(keys::kTimer);

    health = health + healthP >= healthMax ? healthMax : health + healthP;
    healthP = 0;

    s.setInt(keys::kHealth, health);
    s.setInt(keys::kHealthP, 0);
    s.setInt(keys::kHealthmax, healthMax);
    s.setFloat(keys::kTimer, timer);
    health = s.getInt(keys::kHealth, health);
    healthP = s.getInt(keys::kHealthP, healthP);
    healthMax = s.getInt(keys::kHealthmax, healthMax);
    timer = s.getFloat(keys::kTimer, timer);

    fTime = dNow;
    eTime = fTime.addSeconds(kPeriod);
    s.setString(keys::kFT, fTime.text());
    s.setString(keys::kET, eTime.text());
    engine().log().line("aaa" + general(timer));
    if (timer <= 0) a = false;
}

void FrameHealthTime::FirstTime() {
    auto& s = engine().store();
    fTime = dNow;
    s.setString(keys::kFT, fTime.text());
    EndTime();
}

void FrameHealthTime::EndTime() {
    auto& s = engine().store();
    eTime = fTime.addSeconds(kPeriod);
    s.setString(keys::kET, eTime.text());
    dNow = fTime;
    timer = static_cast<float>((eTime - dNow).totalSeconds());
    s.setString(keys::kDN, dNow.text());
    a = true;
}

void FrameHealthTime::HealthMaxU() {
    auto& s = engine().store();
    healthMax = s.getInt(keys::kHealthmax) + 1;
    s.setInt(keys::kHealthmax, healthMax);
}

void FrameHealthTime::HealthMaxD() {
    auto& s = engine().store();
    healthMax = s.getInt(keys::kHealthmax) - 1;
    s.setInt(keys::kHealthmax, healthMax);
    if (healthMax <= kHealthFloor) {
        healthMax = kHealthFloor;
        s.setInt(keys::kHealthmax, kHealthFloor);
    }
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
