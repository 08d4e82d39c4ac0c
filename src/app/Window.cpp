#include "app/Window.h"

#include <iostream>

int runWindow(const AppOptions&) {
    std::cerr << "quiz: the window is not built yet; run `./quiz play --headless --script -` to play headless\n";
    return 1;
}

bool renderScreenshot(platform::Engine&, const std::string&, std::string& error) {
    error = "the renderer is not built yet";
    return false;
}
