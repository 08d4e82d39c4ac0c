#include "app/WindowClipboard.h"

#include <SDL.h>

#include <string>

namespace window {

platform::Shared SdlClipboard::share(std::string_view text) {
    // A video driver with no clipboard says so, and the card tells the player.
    return SDL_SetClipboardText(std::string(text).c_str()) == 0 ? platform::Shared::copied
                                                                : platform::Shared::nowhere;
}

}  // namespace window
