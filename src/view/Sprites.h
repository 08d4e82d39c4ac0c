#pragma once
// The game's pictures, drawn in code: the seven rank badges, the heart, the level panel's arrows
// and the logo. Each is painted once, on first use, into a square RGBA picture.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace draw {

struct Picture {
    int size = 0;
    std::vector<std::uint32_t> rgba;  // size x size, non-premultiplied, bytes R, G, B, A in memory order
};

// The sprite names the game uses: "zombie", "bronze", "silver", "gold", "platinum", "diamond",
// "genius", and the interface's "heart", "heart-empty", "refill", "level-up", "level-down", "logo",
// "speaker", "speaker-off", "chart".
bool knownSprite(std::string_view name);
// Paints the named picture `size` pixels wide; an unknown name gives an empty picture.
Picture paintSprite(const std::string& name, int size);

}  // namespace draw
