#include "app/WindowMessageBox.h"

#include <SDL.h>

bool showMessageBox(const std::string& title, const std::string& text) {
    // SDL allows this before SDL_Init: it brings up only what the box needs.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr) == 0;
}
