#pragma once
// The page's way to share a text: the browser's share sheet (the Web Share API) where it has
// one, its clipboard otherwise. Called inside the player's press, which both need.
#include <string_view>

#include "platform/TextShare.h"

namespace web {

class WebTextShare final : public platform::TextShare {
  public:
    platform::Shared share(std::string_view text) override;
};

}  // namespace web
