#include "sound/Sound.h"

#include "events/LevelMoved.h"
#include "events/LevelShown.h"
#include "events/RankMoved.h"
#include "events/RewardEarned.h"
#include "events/RoundEnded.h"
#include "keys/PlayerKeys.h"
#include "lives/LivesState.h"
#include "platform/Engine.h"
#include "quiz/Buttons.h"
#include "quiz/Timer.h"
#include "sound/SoundBank.h"

void Sound::onCreate() {
    auto& e = engine();
    e.signal<events::RoundEnded>().subscribe(*this, [this](const events::RoundEnded& r) {
        switch (r.outcome) {
            case events::Outcome::right:
                play(sounds::kRight);
                break;
            case events::Outcome::wrong:
                play(sounds::kWrong);
                break;
            case events::Outcome::timeUp:
                play(sounds::kTimeout);
                break;
        }
    });
    e.signal<events::LevelMoved>().subscribe(*this, [this](const auto&) { levelMoved_ = true; });
    // The level's sound comes with its panel, after the answer's own.
    e.signal<events::LevelShown>().subscribe(
        *this, [this](const events::LevelShown& m) { play(m.up() ? sounds::kLevelUp : sounds::kLevelDown); });
    e.signal<events::RankMoved>().subscribe(
        *this, [this](const events::RankMoved& m) { play(m.up() ? sounds::kRankUp : sounds::kRankDown); });
    e.signal<events::RewardEarned>().subscribe(*this, [this](const auto&) {
        rewarded_ = true;
        play(sounds::kReward);
    });
}

void Sound::onStart() {
    ses = engine().store().getInt(keys::kSes, 1);
    if (auto* lives = peer<LivesState>()) lastHealth_ = lives->health;
    showIcon();
}

void Sound::Toggle() {
    ses = engine().store().getInt(keys::kSes, 1) == 0 ? 1 : 0;
    engine().store().setInt(keys::kSes, ses);
    showIcon();
}

void Sound::press() {
    play(sounds::kButton);
}

void Sound::play(const char* name) {
    if (engine().store().getInt(keys::kSes, 1) != 0) engine().sound().play(name);
}

void Sound::showIcon() {
    if (icon) icon->sprite = ses != 0 ? "speaker" : "speaker-off";
}

void Sound::onFrame() {
    ses = engine().store().getInt(keys::kSes, 1);
    showIcon();

    // A tick as the countdown passes each of its last whole seconds; reaching zero is the
    // time-out's own sound.
    auto* buttons = peer<Buttons>();
    auto* timer = peer<Timer>();
    const bool counting = buttons && buttons->timer && buttons->timer->shown && timer;
    if (counting) {
        const float now = timer->currentTime;
        if (counting_) {
            for (int k = kTickSeconds; k >= 1; --k) {
                if (lastCountdown_ > static_cast<float>(k) && now <= static_cast<float>(k)) {
                    play(sounds::kTick);
                    break;
                }
            }
        }
        lastCountdown_ = now;
    }
    counting_ = counting;

    // A life that came back on the clock; a video's refill and a new level's extra life have
    // sounds of their own.
    if (auto* lives = peer<LivesState>()) {
        if (lives->health > lastHealth_ && !rewarded_ && !levelMoved_) play(sounds::kLife);
        lastHealth_ = lives->health;
    }
    rewarded_ = false;
    levelMoved_ = false;
}

void Sound::fields(platform::FieldVisitor& v) const {
    v.field("ses", ses);
}
