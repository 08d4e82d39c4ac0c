// Writes the game's icon, the logo painted by the game's own sprite code, as a PNG:
//   quiz-icon FILE [SIZE]
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(logo.rgba.data(), logo.size, logo.size, 32,
                                                        logo.size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s || IMG_SavePNG(s, argv[1]) != 0) {
        std::fprintf(stderr, "quiz-icon: cannot write %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(s);
    return 0;
}
