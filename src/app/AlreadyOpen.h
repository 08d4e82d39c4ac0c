#pragma once
// What a second copy of the game tells the player before it stops: that the game is already open,
// in the language of the saved game the first copy plays (both languages when it cannot be read).
// The technical line (which process holds the folder) stays on standard error.
#include <string>

#include "app/AppOptions.h"

struct AlreadyOpenNotice {
    std::string title, text, button;
};

AlreadyOpenNotice alreadyOpenNotice(const AppOptions& options);
