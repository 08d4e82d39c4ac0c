#pragma once
// Handing a text to the device for the player to pass on: the window puts it on the clipboard,
// the page offers the browser's share sheet where it has one and its clipboard otherwise.
// share() returns at once, saying where the text went.
#include <string>
#include <string_view>
#include <vector>

#include "platform/RecentRecords.h"

namespace platform {

enum class Shared {
    nowhere,  // the device has no way to take the text now
    copied,   // on the clipboard, for the player to paste
    offered,  // in the device's share sheet, for the player to send on
};

class TextShare {
  public:
    virtual ~TextShare() = default;
    virtual Shared share(std::string_view text) = 0;
};

// Takes every text and keeps it until the driver's dump takes it: the headless driver and the
// tests run with it.
class RecordingTextShare final : public TextShare {
  public:
    Shared share(std::string_view text) override {
        shared_.push(std::string(text));
        return Shared::copied;
    }
    std::vector<std::string> take() { return shared_.take(); }

  private:
    RecentRecords<std::string> shared_;
};

}  // namespace platform
