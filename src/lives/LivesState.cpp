#include "lives/LivesState.h"

#include <algorithm>

#include "events/RewardEarned.h"
#include "events/RoundEnded.h"
#include "keys/SavedKeys.h"
#include "lives/LivesSteps.h"
#include "platform/Engine.h"

void LivesState::onCreate() {
    auto& e = engine();
    e.signal<events::RoundEnded>().subscribe(*this, [this](const events::RoundEnded& r) {
        if (r.outcome == events::Outcome::wrong) spend();
    });
    e.signal<events::RewardEarned>().subscribe(*this, [this](const events::RewardEarned&) { fill(); });
}

void LivesState::onStart() {
    sync();
}

void LivesState::onQuit() {
    writeHeld();
}

void LivesState::sync() {
    auto& s = engine().store();
    healthMax = s.getInt(keys::kHealthmax);
    health = s.getInt(keys::kHealth);
    store();
}

void LivesState::store() {
    auto& s = engine().store();
    s.setInt(keys::kHealthmax, healthMax);
    s.setInt(keys::kHealth, health);
}

void LivesState::spend() {
    health = std::max(health - 1, 0);
    engine().store().setInt(keys::kHealth, health);
    ++spent;
    writeHeld();
}

void LivesState::add(std::int32_t more) {
    health = lives::cappedLives(health, more, healthMax);
    store();
}

void LivesState::fill() {
    health = healthMax;
    engine().store().setInt(keys::kHealth, health);
}

void LivesState::capInMemory() {
    if (health >= healthMax) health = healthMax;
}

void LivesState::raiseMost() {
    auto& s = engine().store();
    healthMax = s.getInt(keys::kHealthmax) + 1;
    s.setInt(keys::kHealthmax, healthMax);
    writeHeld();
}

void LivesState::lowerMost() {
    auto& s = engine().store();
    healthMax = std::max(s.getInt(keys::kHealthmax) - 1, kLeastMost);
    s.setInt(keys::kHealthmax, healthMax);
}

void LivesState::newGame(std::int32_t lives) {
    auto& s = engine().store();
    s.setFloat(keys::kAchievement, 0);
    s.setInt(keys::kHealthP, 1);
    health = healthMax = lives;
    store();
}

void LivesState::readPeriod() {
    auto& s = engine().store();
    fTime_ = lives::readDate(s, keys::kFT, fTime_);
    eTime_ = lives::readDate(s, keys::kET, eTime_);
}

void LivesState::beginPeriod(platform::DateTime start) {
    fTime_ = start;
    keep(kStartKey);
}

void LivesState::endPeriod(float seconds) {
    eTime_ = fTime_.addSeconds(seconds);
    keep(kEndKey);
}

void LivesState::restartPeriod(platform::DateTime start, float seconds) {
    beginPeriod(start);
    endPeriod(seconds);
}

void LivesState::markNow() {
    markTime_ = fTime_;
    keep(kMarkKey);
}

void LivesState::keep(PeriodKey key) {
    if (health >= healthMax) {
        heldKeys_ |= key;
        return;
    }
    heldKeys_ &= ~static_cast<unsigned>(key);
    write(key);
}

void LivesState::write(PeriodKey key) {
    auto& s = engine().store();
    switch (key) {
        case kStartKey:
            s.setString(keys::kFT, fTime_.textInPlace().view());
            break;
        case kEndKey:
            s.setString(keys::kET, eTime_.textInPlace().view());
            break;
        case kMarkKey:
            s.setString(keys::kDN, markTime_.textInPlace().view());
            break;
    }
}

void LivesState::writeHeld() {
    for (const PeriodKey key : {kStartKey, kEndKey, kMarkKey}) {
        if (heldKeys_ & key) write(key);
    }
    heldKeys_ = 0;
}

void LivesState::fields(platform::FieldVisitor& v) const {
    v.field("health", health);
    v.field("healthMax", healthMax);
    v.field("carry", carry);
    v.field("spent", spent);
}
