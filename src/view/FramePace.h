#pragma once
// How often the game needs a frame, for the window and the page alike. Five paces:
// - every frame (60 a second) while something on screen moves (movesOnScreen), a finger or the
//   mouse holds or drags, and for a moment after input;
// - 30 a second while something shows for a timed moment (countsOnScreen): the lost life's mark,
//   the lit answer;
// - while a countdown runs (the question's, the day's ten's), one frame as its label turns to the
//   next tenth (secondsToCountdownChange), ten a second: a frame between two changes would draw
//   the same picture; in its last seconds also as each whole second passes, for the tick;
// - a look a few times a second (kLookPeriodSeconds) while a lives clock counts on screen
//   (livesClockShown), while the picture keeps changing by itself (an ad arriving), for a few
//   seconds after a start or input, and while the network clock checks;
// - otherwise none: nothing on screen can change before the player does something, so the game
//   waits for the player and draws nothing.
// Every pace is quicker than a frame's time may grow in one step (a third of a second), so what
// counts on frame time keeps real time.
//
// A press or a key after a pause first runs the frame the pause held back, as a phone's first
// frame back would: the game takes the time that passed before the input acts on it. Otherwise
// the click lands in a game that still owes the whole pause, and a question the click starts
// loses it all off its countdown (a start after half a minute's wait was at once "time's up").
#include <string_view>
#include <vector>

#include "game/CountUp.h"
#include "game/CountdownTurn.h"
#include "game/Motion.h"
#include "platform/Engine.h"
#include "view/Input.h"

namespace window {

inline constexpr double kMotionFrameSeconds = 1.0 / 60;
inline constexpr double kCountFrameSeconds = 1.0 / 30;
inline constexpr double kLookPeriodSeconds = 0.25;
inline constexpr double kInputBusySeconds = 0.6;
inline constexpr double kSettleSeconds = 3;
inline constexpr double kInputCatchUpSeconds = kCountFrameSeconds;

namespace pace {
inline bool visible(platform::Engine& engine, std::string_view name) {
    auto* o = engine.find(name);
    return o && o->visible();
}
}  // namespace pace

// Something on screen moves: a panel fading in, the pop-up rising, the heart's pulse, the ranks
// strip, a video playing.
inline bool movesOnScreen(platform::Engine& engine, const std::vector<ScreenAd>& ads) {
    if (auto* motion = engine.findComponent<Motion>(); motion && motion->playing()) return true;
    if (auto* count = engine.findComponent<CountUp>(); count && count->counting) return true;
    if (pace::visible(engine, "RankScrool.allranks")) return true;
    if (auto* o = engine.find("Score.popScoreT"); o && o->visible()) {
        if (auto* l = o->widgetAs<platform::Label>(); l && l->enabled) return true;
    }
    for (auto& ad : ads) {
        if (ad.kind == ScreenAd::Kind::RewardedVideo) return true;
    }
    return false;
}

// Something on screen shows for a timed moment: the lost life's mark, the lit answer.
inline bool countsOnScreen(platform::Engine& engine) {
    return pace::visible(engine, "dateHealth.eksi") || pace::visible(engine, "Verdict.flashRight") ||
           pace::visible(engine, "Verdict.flashWrong");
}

// Seconds from the last frame until a countdown's label on screen (the question's, the day's
// ten's) shows the next tenth, or the time runs out, whichever is first; negative when no
// countdown is on screen (game/CountdownTurn.h).
inline double secondsToCountdownChange(platform::Engine& engine) {
    return secondsToCountdownTurn(engine);
}

// A lives clock counts down to the next life on screen.
inline bool livesClockShown(platform::Engine& engine) {
    for (std::string_view name : {"dateHealth.timerT", "HealthTime.timerT", "FrameHealthTime.timerT"}) {
        auto* o = engine.find(name);
        auto* l = o && o->visible() ? o->widgetAs<platform::Label>() : nullptr;
        if (l && l->enabled && !l->text.empty()) return true;
    }
    return false;
}

}  // namespace window
