#pragma once
// When a countdown on screen shows its next tenth: the question's (Timer.timerT) and the day's
// ten's (Daily.timerT) both show their seconds rounded to a tenth, so a label turns as its time
// passes the next half tenth, and a frame between two turns would draw the same picture.
#include "platform/Engine.h"

// Seconds from the last frame until a countdown on screen shows its next tenth, or runs out,
// whichever comes first; negative when no countdown counts on screen. A millisecond more makes
// the frame land past the turn.
double secondsToCountdownTurn(platform::Engine& engine);

// The same for one countdown at `secondsLeft`.
double secondsToTenthTurn(double secondsLeft);

// The sooner of its next tenth and, in its last seconds, the next whole second it ticks at.
double secondsToCountdownStep(double secondsLeft);
