#include "game/CountUp.h"

#include <algorithm>

#include "events/LevelMoved.h"
#include "game/Motion.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "platform/NumberText.h"
#include "progress/Score.h"

namespace {

// Fast at first, gentle at the end: the figure settles on its value.
float easeOut(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

}  // namespace

// Moves `shown` one frame towards `target`; true while the figure counts or has just arrived.
bool CountUp::Figure::step(float& shown, float target, float dt, float seconds, bool first) {
    if (first) {
        shown = from = to = target;
        into = -1;
        return false;
    }
    if (target != to) {
        // A new value mid-count runs on from where the label is.
        from = shown;
        to = target;
        into = 0;
    } else if (into < 0) {
        return false;
    } else {
        into += dt;
    }
    if (seconds <= 0 || into >= seconds) {
        shown = to;
        into = -1;
    } else {
        shown = from + (to - from) * easeOut(into / seconds);
    }
    return true;
}

void CountUp::onCreate() {
    engine().signal<events::LevelMoved>().subscribe(*this, [this](const auto&) { levelMoved_ = true; });
}

void CountUp::onFrame() {
    auto* score = peer<Score>();
    if (!score) return;
    const auto* motion = peer<Motion>();
    const float length = motion && motion->reduced ? 0 : seconds;
    const float dt = first_ ? 0 : realDeltaTime();
    const bool scoreMoves = score_.step(shownScore, score->skor, dt, levelMoved_ ? 0 : length, first_);
    levelMoved_ = false;
    const bool achievementMoves = achievement_.step(shownAchievement, score->basari, dt, length, first_);
    first_ = false;
    counting = score_.into >= 0 || achievement_.into >= 0;
    if (scoreMoves) {
        scoreText_.show(score->skorT, shownScore, platform::numtext::oneDecimal);
        barText_.show(score->fillT, shownScore, platform::numtext::oneDecimal);
        // The colour follows the figure shown, so a count through zero changes it there.
        if (score->skorT) score->skorT->color = shownScore < 0 ? platform::kRed : platform::kGreen;
    }
    if (achievementMoves)
        achievementText_.show(score->basariT, shownAchievement, platform::numtext::oneDecimal);
}

void CountUp::fields(platform::FieldVisitor& v) const {
    v.field("seconds", seconds);
    v.field("counting", counting);
    v.field("shownScore", shownScore);
    v.field("shownAchievement", shownAchievement);
}
