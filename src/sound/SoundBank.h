#pragma once
// The game's sounds, synthesized at start-up from a few lines of DSP each (tones, chirps and
// envelopes): no sound file ships with the game. Mono, samples in [-1, 1].
#include <string>
#include <vector>

namespace sounds {

inline constexpr const char* kRight = "right";
inline constexpr const char* kWrong = "wrong";
inline constexpr const char* kTimeout = "timeout";
inline constexpr const char* kTick = "tick";  // each of the countdown's last five seconds
inline constexpr const char* kLevelUp = "levelup";
inline constexpr const char* kLevelDown = "leveldown";
inline constexpr const char* kLife = "life";  // a life came back on the clock
inline constexpr const char* kButton = "button";
inline constexpr const char* kReward = "reward";  // a rewarded video paid out
inline constexpr const char* kRankUp = "rankup";  // a new rank badge
inline constexpr const char* kRankDown = "rankdown";

inline constexpr int kSampleRate = 22050;

struct Clip {
    std::string name;
    std::vector<float> samples;
};

// Every sound above, rendered at `sampleRate` samples a second (a few milliseconds, once).
std::vector<Clip> synthesize(int sampleRate = kSampleRate);

}  // namespace sounds
