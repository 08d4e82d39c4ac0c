#pragma once
// The window's way to share a text: SDL's clipboard, where the player pastes it.
#include <string_view>

#include "platform/TextShare.h"

namespace window {

class SdlClipboard final : public platform::TextShare {
  public:
    platform::Shared share(std::string_view text) override;
};

}  // namespace window
