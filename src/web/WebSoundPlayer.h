#pragma once
// The game's sounds in a browser: the synthesized clips played through Web Audio. Browsers start
// sound only after the player touches the page, which the page arranges; until then a sound
// asked for plays nothing, and the clips are synthesized only once one can be heard.
#include <string>
#include <string_view>
#include <vector>

#include "platform/SoundPlayer.h"
#include "sound/SoundBank.h"

namespace web {

class WebSoundPlayer final : public platform::SoundPlayer {
  public:
    void play(std::string_view name) override;

  private:
    std::vector<sounds::Clip> clips_;
};

}  // namespace web
