#include "lives/FrameDeltaTime.h"

void FrameDeltaTime::onStart() {}
void FrameDeltaTime::onFrame() {}

void FrameDeltaTime::fields(platform::FieldVisitor&) const {}
