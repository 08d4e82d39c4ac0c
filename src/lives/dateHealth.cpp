#include "lives/dateHealth.h"

void dateHealth::onStart() {}
void dateHealth::onFrame() {}
void dateHealth::onQuit() {}
void dateHealth::YeniBitir() {}
void dateHealth::HealthMaxU() {}
void dateHealth::HealthMaxD() {}
void dateHealth::Deleteall() {}

void dateHealth::fields(platform::FieldVisitor&) const {}
