#include "ads/NativeAds.h"

void NativeAds::onStart() {}
void NativeAds::onFrame() {}

void NativeAds::fields(platform::FieldVisitor&) const {}
