#pragma once
// The SDL2 window: the game on screen.
#include <string>

#include "app/AppOptions.h"
#include "platform/Engine.h"

// Where the fonts and pictures are: QUIZ_ASSETS_DIR, an installed game's own, else the build tree's.
std::string assetsDir();

// Opens the window and plays until it is closed; returns the exit status.
int runWindow(const AppOptions& options);

// Renders the scene offscreen (no display needed) to a PNG file.
bool renderScreenshot(platform::Engine& engine, const std::string& file, const std::string& focus,
                      std::string& error);
