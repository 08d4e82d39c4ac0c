#include "quiz/Timer.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "quiz/Buttons.h"
#include "quiz/Round.h"

void Timer::onStart() {
    currentTime = kQuestionSeconds;
    startingTime = kQuestionSeconds;
}

void Timer::onFrame() {
    // Measured in every frame step, so a delta never spans more than one frame's gap.
    deltaTime = realDeltaTime();

    auto* buttons = peer<Buttons>();
    if (!buttons || !buttons->timer || !buttons->timer->shown) return;

    currentTime = currentTime - deltaTime;
    showTenth();

    if (currentTime <= 0) {
        // Time is up: the question ends unscored and stays in the pool.
        currentTime = startingTime;
        if (auto* round = peer<Round>()) round->timeUp();
    }
}

void Timer::restart() {
    currentTime = startingTime;
    showTenth();
}

// Worded by the tenth it shows, so the label's text is built ten times a second, not every frame.
void Timer::showTenth() {
    const auto tenth = static_cast<float>(std::round(static_cast<double>(currentTime) * 10) / 10);
    shown_.show(timerT, tenth, platform::numtext::oneDecimal);
}

void Timer::fields(platform::FieldVisitor& v) const {
    v.field("currentTime", currentTime);
    v.field("startingTime", startingTime);
    v.field("deltaTime", deltaTime);
}
