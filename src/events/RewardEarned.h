#pragma once
// The player watched a rewarded video to its end: the lives refill. Told by RewardedVideo
// (src/ads) when the video pays out.
namespace events {

struct RewardEarned {};

}  // namespace events
