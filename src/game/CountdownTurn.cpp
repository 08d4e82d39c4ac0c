#include "game/CountdownTurn.h"

#include <algorithm>
#include <cmath>

#include "daily/Daily.h"
#include "quiz/Timer.h"
#include "sound/Sound.h"

namespace {
bool visible(platform::Engine& engine, std::string_view name) {
    auto* o = engine.find(name);
    return o && o->visible();
}
}  // namespace

double secondsToTenthTurn(double secondsLeft) {
    const double shown = std::round(secondsLeft * 10) / 10;
    double next = secondsLeft - (shown - 0.05);
    if (secondsLeft > 0) next = std::min(next, secondsLeft);
    return std::clamp(next, 0.0, 0.1) + 0.001;
}

double secondsToCountdownStep(double secondsLeft) {
    double next = secondsToTenthTurn(secondsLeft);
    // The label turns at each half tenth, so a whole second falls between two turns: in the last
    // seconds, whose ticks sound as each whole second passes, a frame lands there too.
    const double tick = std::ceil(secondsLeft) - 1;
    if (tick >= 1 && tick <= Sound::kTickSeconds) next = std::min(next, secondsLeft - tick + 0.001);
    return next;
}

double secondsToCountdownTurn(platform::Engine& engine) {
    double next = -1;
    auto sooner = [&](double t) { next = next < 0 ? t : std::min(next, t); };
    if (auto* timer = engine.findComponent<Timer>(); timer && visible(engine, "Buttons.timer"))
        sooner(secondsToCountdownStep(timer->currentTime));
    // The day's ten counts only while its question is asked; its label is hidden otherwise.
    if (auto* daily = engine.findComponent<Daily>();
        daily && daily->state == "question" && visible(engine, "Daily.timerT"))
        sooner(secondsToCountdownStep(daily->secondsLeft));
    return next;
}
