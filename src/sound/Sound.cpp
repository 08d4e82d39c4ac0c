#include "sound/Sound.h"

#include "keys/PlayerKeys.h"
#include "lives/LivesState.h"
#include "platform/Engine.h"
#include "progress/Score.h"
#include "quiz/Buttons.h"
#include "quiz/Timer.h"
#include "sound/SoundBank.h"
#include "stats/Stats.h"

void Sound::onStart() {
    ses = engine().store().getInt(keys::kSes, 1);
    if (auto* score = peer<Score>()) lastLevel_ = score->level;
    if (auto* lives = peer<LivesState>()) lastHealth_ = lives->health;
    if (auto* sdk = engine().ads()) {
        rewardedHandler_ =
            sdk->rewardedVideo().rewarded.attach(engine().mainThread(), [this](const auto&, const auto&) {
                rewarded_ = true;
                play(sounds::kReward);
            });
    }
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

    if (auto* stats = peer<Stats>()) {
        switch (stats->outcome) {
            case Stats::kRight:
                play(sounds::kRight);
                break;
            case Stats::kWrong:
                play(sounds::kWrong);
                break;
            case Stats::kTimeout:
                play(sounds::kTimeout);
                break;
            default:
                break;
        }
    }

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

    bool levelMoved = false;
    if (auto* score = peer<Score>()) {
        if (score->level > lastLevel_) play(sounds::kLevelUp);
        if (score->level < lastLevel_) play(sounds::kLevelDown);
        levelMoved = score->level != lastLevel_;
        lastLevel_ = score->level;
    }
    // A life that came back on the clock; a video's refill and a new level's extra life have
    // sounds of their own.
    if (auto* lives = peer<LivesState>()) {
        if (lives->health > lastHealth_ && !rewarded_ && !levelMoved) play(sounds::kLife);
        lastHealth_ = lives->health;
    }
    rewarded_ = false;
}

void Sound::fields(platform::FieldVisitor& v) const {
    v.field("ses", ses);
}
