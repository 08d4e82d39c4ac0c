#include "lives/FrameDeltaTime.h"

#include <charconv>
#include <string>

#include "platform/Engine.h"

void FrameDeltaTime::onStart() {
    a = 0;
    _lastframetime = engine().time().realtimeSinceStartup;
}

void FrameDeltaTime::onFrame() {
    // Real time, not frame time: the total keeps rising while the game is paused.
    const float now = engine().time().realtimeSinceStartup;
    deltaTime = now - _lastframetime;
    _lastframetime = now;
    a += deltaTime;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, a);
    engine().log().line("a:  " + std::string(buf, r.ptr));
}

void FrameDeltaTime::fields(platform::FieldVisitor& v) const {
    v.field("deltaTime", deltaTime);
    v.field("a", a);
}
