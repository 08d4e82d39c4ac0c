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
    // Brightest as each second begins, with its tick, and dimmer towards its end; a wish for less
    // motion keeps the colour alone.
    auto* motion = peer<Motion>();
    const bool pulse = warning && !(motion && motion->reduced);
    const float into = pulse ? timer->currentTime - std::floor(timer->currentTime) : 1;
    figure->opacity = pulse ? 0.55f + 0.45f * std::sin(into * std::numbers::pi_v<float> / 2) : 1;
}

void CountdownWarning::fields(platform::FieldVisitor& v) const {
    v.field("warning", warning);
}
