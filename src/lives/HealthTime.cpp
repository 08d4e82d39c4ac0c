#include "lives/HealthTime.h"

void HealthTime::onStart() {}
void HealthTime::onFrame() {}
void HealthTime::onQuit() {}
void HealthTime::RestartGame() {}
void HealthTime::Deleteall() {}

void HealthTime::fields(platform::FieldVisitor&) const {}
