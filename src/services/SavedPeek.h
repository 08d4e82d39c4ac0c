#pragma once
// One saved value read from a store that another process holds: opened read-only, nothing set
// aside, written or created. For a second copy of the game that must speak the player's language
// before it stops.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

// The int saved under `key` in the store file, if the file reads and holds one.
std::optional<std::int32_t> peekSavedInt(const std::filesystem::path& file, std::string_view key);
