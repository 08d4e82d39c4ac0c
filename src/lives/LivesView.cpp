/*
 * Turns the lives counts and the refill timer into label text and on/off switches, frame by frame,
 * from values the callers own. The shown-value members compare a key, so text is built again when
 * the key changes. The minus indicator keeps its own state between calls.
 */
#include "lives/LivesView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lives/LivesState.h"
#include "lives/LivesSteps.h"
#include "platform/NumberText.h"

void LivesView::showLives(const LivesState& lives) {
    const auto counts = std::pair{lives.health, lives.healthMax};
    livesShown_.show(healthT, counts,
                     [](const auto& c) { return std::to_string(c.first) + "/" + std::to_string(c.second); });
}

void LivesView::showCountdown(float seconds) {
    if (!timerT) return;
    timerT->enabled = true;
    const float left = std::max(seconds, 0.0f);
    countdownShown_.show(timerT, std::lround(left),
                         [&](long) { return "00:" + platform::numtext::twoDigits(left); });
}

void LivesView::countdownStep(const LivesState& lives, float& timer) {
    if (lives.health < lives.healthMax) showCountdown(timer);
    if (lives.health >= lives.healthMax) {
        if (timerT) timerT->enabled = false;
        timer = lives::kSecondsPerLife;
    }
}

void LivesView::followSpends(const LivesState& lives, float scaledDelta) {
    // Tested for a difference, not a step of one: a count going from 3 to 5 between two calls
    // shows one minus.
    if (lives.spent != seenSpent_) {
        seenSpent_ = lives.spent;
        eksiB = true;
    }
    if (!eksiB) return;
    eksiTimer -= scaledDelta;
    if (eksi) eksi->shown = true;
    if (eksiTimer <= 0) {
        eksiB = false;
        // Refilled on hiding, so the next minus starts with its whole time.
        eksiTimer = eksiTimerS;
        if (eksi) eksi->shown = false;
    }
}

void LivesView::fields(platform::FieldVisitor& v) const {
    v.field("eksiTimer", eksiTimer);
    v.field("eksiTimerS", eksiTimerS);
    v.field("eksiB", eksiB);
}
