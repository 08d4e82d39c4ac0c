#include "progress/Score.h"

void Score::onStart() {}
void Score::onFrame() {}
void Score::onQuit() {}
void Score::Deleteall() {}

void Score::fields(platform::FieldVisitor&) const {}
