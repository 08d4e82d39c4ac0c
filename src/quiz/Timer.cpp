#include "quiz/Timer.h"

void Timer::onStart() {}
void Timer::onFrame() {}

void Timer::fields(platform::FieldVisitor&) const {}
