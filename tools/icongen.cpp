// Writes the game's icon, the logo painted by the game's own sprite code, as a PNG:
//   quiz-icon FILE [SIZE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/WindowPng.h"
#include "view/Sprites.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quiz-icon FILE [SIZE]\n");
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    auto logo = draw::paintSprite("logo", size);
    if (logo.size == 0) {
        std::fprintf(stderr, "quiz-icon: no logo at %d pixels\n", size);
        return 1;
    }
    std::string error;
    if (!window::writePng(argv[1], logo.rgba.data(), logo.size, logo.size, logo.size * 4,
                          window::PixelOrder::Rgba, error)) {
        std::fprintf(stderr, "quiz-icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
