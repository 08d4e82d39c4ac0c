// Build step: the web app's icons, drawn by the game's own picture code. The logo sits in the
// middle 60 % of a square of the game's backdrop colour, inside the safe zone of a maskable icon.
// Writes SIZE x SIZE raw RGBA to OUT; the page's packer turns it into a PNG.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "game/Look.h"
#include "view/Sprites.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icons SIZE OUT.rgba\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 2048) {
        std::fprintf(stderr, "icons: SIZE must be 16 to 2048, not %s\n", argv[1]);
        return 2;
    }
    const auto bg = look::palette::background;
    auto byte = [](float v) { return static_cast<unsigned char>(v * 255 + 0.5f); };
    std::vector<unsigned char> out(static_cast<std::size_t>(size) * size * 4);
    for (std::size_t i = 0; i < out.size(); i += 4) {
        out[i] = byte(bg.r);
        out[i + 1] = byte(bg.g);
        out[i + 2] = byte(bg.b);
        out[i + 3] = 255;
    }
    const int logoSize = size * 6 / 10, at = (size - logoSize) / 2;
    const draw::Picture logo = draw::paintSprite("logo", logoSize);
    const auto* px = reinterpret_cast<const unsigned char*>(logo.rgba.data());
    for (int y = 0; y < logo.size; ++y) {
        for (int x = 0; x < logo.size; ++x) {
            const unsigned char* s = px + (static_cast<std::size_t>(y) * logo.size + x) * 4;
            unsigned char* d = out.data() + (static_cast<std::size_t>(y + at) * size + x + at) * 4;
            const int a = s[3];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<unsigned char>((s[c] * a + d[c] * (255 - a)) / 255);
        }
    }
    std::ofstream file(argv[2], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::fprintf(stderr, "icons: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
