#include "lives/FrameHealthTime.h"

void FrameHealthTime::onStart() {}
void FrameHealthTime::onFrame() {}

void FrameHealthTime::fields(platform::FieldVisitor&) const {}
