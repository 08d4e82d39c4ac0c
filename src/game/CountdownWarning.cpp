#include "game/CountdownWarning.h"

#include <cmath>
#include <numbers>

#include "game/Motion.h"
#include "platform/Engine.h"
#include "platform/FieldVisitor.h"
#include "quiz/Buttons.h"
#include "quiz/Timer.h"

void CountdownWarning::onFrame() {
    auto* timer = peer<Timer>();
    auto* hub = peer<Buttons>();
    const bool running = timer && hub && hub->timer && hub->timer->shown;
    warning = running && timer->currentTime <= seconds && timer->currentTime > 0;
    if (!figure) return;
    auto* label = figure->widgetAs<platform::Label>();
    const platform::Color colour = warning ? platform::kRed : platform::kWhite;
    if (label && label->color != colour) label->color = colour;
    // Brightest as each second begins, with its tick, and dimmer towards its end: never so dim
    // that the figure reads at less than 4.5 : 1 against its pill, and a hair short of whole at
    // its brightest, so the window draws every tenth of it in one see-through tint. A wish for
    // less motion keeps the colour and the edge alone.
    auto* motion = peer<Motion>();
    const bool pulse = warning && !(motion && motion->reduced);
    const float into = pulse ? timer->currentTime - std::floor(timer->currentTime) : 1;
    figure->opacity = pulse ? 0.86f + 0.13f * std::sin(into * std::numbers::pi_v<float> / 2) : 1;
}

void CountdownWarning::fields(platform::FieldVisitor& v) const {
    v.field("warning", warning);
}
