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
    engine().store().setString(keys::kFT, fTime_.textInPlace().view());
}

void LivesState::endPeriod(float seconds) {
    eTime_ = fTime_.addSeconds(seconds);
    engine().store().setString(keys::kET, eTime_.textInPlace().view());
}

void LivesState::restartPeriod(platform::DateTime start, float seconds) {
    beginPeriod(start);
    endPeriod(seconds);
}

void LivesState::markNow() {
    engine().store().setString(keys::kDN, fTime_.textInPlace().view());
}

void LivesState::fields(platform::FieldVisitor& v) const {
    v.field("health", health);
    v.field("healthMax", healthMax);
    v.field("carry", carry);
    v.field("spent", spent);
}
