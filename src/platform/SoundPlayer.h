#pragma once
// Sounds by name. play() starts a sound and returns at once: a player mixes what it plays and
// never makes a frame wait. Which sounds exist is the player's business; an unknown name plays
// nothing.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/RecentRecords.h"

namespace platform {

class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    virtual void play(std::string_view name) = 0;
};

// Plays nothing and keeps the names it was asked to start, until the driver's dump takes them.
// The headless driver and the tests run with it; so does a game with no sound device, which
// never takes them, so only the latest are kept.
class RecordingSoundPlayer final : public SoundPlayer {
  public:
    void play(std::string_view name) override { started_.push(std::string(name)); }
    std::vector<std::string> take() { return started_.take(); }
    std::vector<std::string> pending() const { return started_.peek(); }

  private:
    RecentRecords<std::string> started_;
};

}  // namespace platform
