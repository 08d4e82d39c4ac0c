#pragma once
// A message the player must see before the game can open its window (or instead of it).
#include <string>

// Shows `text` with one `button` in a small window of the game's own (the system's message box
// when that cannot open); returns false when nothing can be shown (no display).
bool showMessageBox(const std::string& title, const std::string& text, const std::string& button);
