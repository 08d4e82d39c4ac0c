#include "game/CountdownTurn.h"

#include <algorithm>
#include <cmath>

#include "daily/Daily.h"
#include "quiz/Timer.h"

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

double secondsToCountdownTurn(platform::Engine& engine) {
    double next = -1;
    auto sooner = [&](double t) { next = next < 0 ? t : std::min(next, t); };
    if (auto* timer = engine.findComponent<Timer>(); timer && visible(engine, "Buttons.timer"))
        sooner(secondsToTenthTurn(timer->currentTime));
    // The day's ten counts only while its question is asked; its label is hidden otherwise.
    if (auto* daily = engine.findComponent<Daily>();
        daily && daily->state == "question" && visible(engine, "Daily.timerT"))
        sooner(secondsToTenthTurn(daily->secondsLeft));
    return next;
}
