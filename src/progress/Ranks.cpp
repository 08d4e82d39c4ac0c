#include "progress/Ranks.h"

void Ranks::onStart() {}
void Ranks::onFrame() {}

void Ranks::fields(platform::FieldVisitor&) const {}
