#pragma once
// A message the player must see before the game can open its window (or instead of it).
#include <string>

// Shows `text` in a system message box; returns false when no box can be shown (no display).
bool showMessageBox(const std::string& title, const std::string& text);
