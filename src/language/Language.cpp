#include "language/Language.h"

void Language::onCreate() {}
void Language::onFrame() {}
void Language::onAfterFrame() {}
void Language::eng() {}
void Language::trk() {}

void Language::fields(platform::FieldVisitor&) const {}
