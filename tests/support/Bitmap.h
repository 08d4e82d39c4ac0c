#pragma once
// Screenshots read back: the 32-bit BMP that SDL writes, and colour checks on its pixels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Widgets.h"

// A 32-bit BMP as SDL writes it.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // top row first
    std::uint32_t at(float x, float y) const {
        const int ix = std::clamp(static_cast<int>(x), 0, width - 1),
                  iy = std::clamp(static_cast<int>(y), 0, height - 1);
        return argb[static_cast<std::size_t>(iy) * width + ix];
    }
};

inline std::uint32_t u32(const std::string& d, std::size_t at) {
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8 |
           static_cast<std::uint8_t>(d[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d[at + 3])) << 24;
}

inline Bitmap readBmp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string d{std::istreambuf_iterator<char>(in), {}};
    Bitmap b;
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return b;
    const std::uint32_t offset = u32(d, 10);
    b.width = static_cast<int>(u32(d, 18));
    const int h = static_cast<int>(u32(d, 22));
    b.height = std::abs(h);
    if ((u32(d, 28) & 0xFFFF) != 32) return Bitmap{};
    std::uint32_t rm = 0x00FF0000, gm = 0x0000FF00, bm = 0x000000FF;
    if (u32(d, 30) == 3) {  // bit fields
        rm = u32(d, 54);
        gm = u32(d, 58);
        bm = u32(d, 62);
    }
    auto channel = [](std::uint32_t v, std::uint32_t mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return (v >> shift) & 0xFF;
    };
    b.argb.resize(static_cast<std::size_t>(b.width) * b.height);
    for (int y = 0; y < b.height; ++y) {
        const int row = h > 0 ? b.height - 1 - y : y;
        for (int x = 0; x < b.width; ++x) {
            const std::uint32_t v = u32(d, offset + (static_cast<std::size_t>(row) * b.width + x) * 4);
            b.argb[static_cast<std::size_t>(y) * b.width + x] =
                0xFF000000u | channel(v, rm) << 16 | channel(v, gm) << 8 | channel(v, bm);
        }
    }
    return b;
}

inline bool near(std::uint32_t px, platform::Color c, int tolerance = 14) {
    const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    auto ch = [](float v) { return static_cast<int>(std::lround(v * 255)); };
    return std::abs(r - ch(c.r)) <= tolerance && std::abs(g - ch(c.g)) <= tolerance &&
           std::abs(b - ch(c.b)) <= tolerance;
}

inline std::string hex(std::uint32_t px) {
    char s[16];
    std::snprintf(s, sizeof s, "#%06X", px & 0xFFFFFFu);
    return s;
}
