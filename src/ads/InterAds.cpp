#include "ads/InterAds.h"

void InterAds::onStart() {}
void InterAds::onFrame() {}

void InterAds::fields(platform::FieldVisitor&) const {}
