// Build step: the pictures the page draws without painting them first, painted by the game's own
// picture code: sprites OUT.rgba OUT.layout NAME@SIZE... Each named sprite is painted SIZE pixels
// square; they stand in columns, left to right in the order named, a column as wide as its first
// picture and as tall as the largest, holding the pictures of its width that fit under each other.
// Writes the whole as raw RGBA to OUT.rgba (the page's packer turns it into a PNG) and its layout
// to OUT.layout: a line "WIDTH HEIGHT", then one line "NAME X Y SIZE" a picture.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "view/Sprites.h"

namespace {

struct Placed {
    std::string name;
    int size = 0, x = 0, y = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: sprites OUT.rgba OUT.layout NAME@SIZE...\n");
        return 2;
    }
    std::vector<Placed> all;
    int height = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto at = arg.find('@');
        Placed p{arg.substr(0, at), at == std::string::npos ? 0 : std::atoi(arg.c_str() + at + 1)};
        if (!draw::knownSprite(p.name) || p.size < 16 || p.size > 1024) {
            std::fprintf(stderr, "sprites: %s is not a sprite's name and a size from 16 to 1024 (logo@384)\n",
                         argv[i]);
            return 2;
        }
        height = std::max(height, p.size);
        all.push_back(p);
    }
    int width = 0, columnWidth = 0, y = height;
    for (auto& p : all) {
        if (p.size != columnWidth || y + p.size > height) {
            width += columnWidth;
            columnWidth = p.size;
            y = 0;
        }
        p.x = width;
        p.y = y;
        y += p.size;
    }
    width += columnWidth;

    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> out(stride * height);
    std::ofstream layout(argv[2]);
    layout << width << ' ' << height << '\n';
    for (const auto& p : all) {
        const draw::Picture picture = draw::paintSprite(p.name, p.size);
        const auto* px = reinterpret_cast<const unsigned char*>(picture.rgba.data());
        const std::size_t row = static_cast<std::size_t>(p.size) * 4;
        for (int r = 0; r < p.size; ++r)
            std::copy(px + r * row, px + (r + 1) * row, out.data() + (p.y + r) * stride + p.x * 4);
        layout << p.name << ' ' << p.x << ' ' << p.y << ' ' << p.size << '\n';
    }
    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!file || !layout) {
        std::fprintf(stderr, "sprites: cannot write %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
