#include "lives/FrameDeltaTime.h"
#include "platform/NumberText.h"

#include <string>

#include "lives/LivesSteps.h"
#include "platform/Engine.h"

void FrameDeltaTime::onStart() {
    a = 0;
    _lastframetime = engine().time().realtimeSinceStartup;
}

void FrameDeltaTime::onFrame() {
    // Real time, not frame time: the total keeps rising while the game is paused.
    deltaTime = lives::realDelta(_lastframetime, engine().time().realtimeSinceStartup);
    a += deltaTime;
    engine().log().line("a:  " + platform::numtext::general(a));
}

void FrameDeltaTime::fields(platform::FieldVisitor& v) const {
    v.field("deltaTime", deltaTime);
    v.field("a", a);
}
