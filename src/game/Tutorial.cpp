#include "game/Tutorial.h"

void Tutorial::onStart() {}
void Tutorial::onFrame() {}

void Tutorial::fields(platform::FieldVisitor&) const {}
