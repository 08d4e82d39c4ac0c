#include "lives/FrameDeltaTime.h"
#include "platform/NumberText.h"

#include <string>

#include "platform/Engine.h"

void FrameDeltaTime::onStart() {
    a = 0;
}

void FrameDeltaTime::onFrame() {
    // Real time, not frame time: the total keeps rising while the game is paused.
    deltaTime = realDeltaTime();
    a += deltaTime;
    engine().log().frameLine("a:  " + platform::numtext::general(a));
}

void FrameDeltaTime::fields(platform::FieldVisitor& v) const {
    v.field("deltaTime", deltaTime);
    v.field("a", a);
}
