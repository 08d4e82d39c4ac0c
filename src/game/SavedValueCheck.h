#pragma once
// The check of a saved game's values as they are read, against the bounds of src/keys.
#include <cstdint>
#include <map>
#include <string>

#include "platform/PreferenceStore.h"

// Removes (or replaces, where its row says so) every value out of its bounds or of another type
// than its row checks, with one line added to `err` for each key. `poolCeiling` is the size of the
// largest question bank.
void checkSavedValues(std::map<std::string, platform::StoredValue>& values, std::int32_t poolCeiling,
                      std::string& err);

// The same against the game's own banks: what the store hands the game at start-up.
void checkSavedValues(std::map<std::string, platform::StoredValue>& values, std::string& err);
