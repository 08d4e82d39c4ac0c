#include "ads/BannerAds.h"

void BannerAds::onStart() {}
void BannerAds::onFrame() {}

void BannerAds::fields(platform::FieldVisitor&) const {}
