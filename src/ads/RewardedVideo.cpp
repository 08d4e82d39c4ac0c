#include "ads/RewardedVideo.h"

void RewardedVideo::onStart() {}
void RewardedVideo::onFrame() {}
void RewardedVideo::ShowAds() {}

void RewardedVideo::fields(platform::FieldVisitor&) const {}
