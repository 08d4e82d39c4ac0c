#include "quiz/Buttons.h"

void Buttons::onStart() {}
void Buttons::onFrame() {}
void Buttons::clicked() {}
void Buttons::Closelevel() {}

void Buttons::fields(platform::FieldVisitor&) const {}
