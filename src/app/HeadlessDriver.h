#pragma once
// The headless driver: the game with no window, on a virtual clock, driven by a script.
#include <functional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/Engine.h"

// Renders the scene to a PNG, the keyboard's focus ringed on the button named `focus` (empty:
// none); returns false with a reason. Supplied by the window code.
using ScreenshotFn = std::function<bool(platform::Engine&, const std::string& file, const std::string& focus,
                                        std::string& error)>;

// `argv` is the program's own command line, reused to start the new process on `restart`.
int runHeadless(const AppOptions& options, const std::vector<std::string>& argv, ScreenshotFn screenshot);
