// The window keeps the size every view was checked readable at, whatever size the desktop gives.
#include <gtest/gtest.h>

#include "app/WindowSize.h"

TEST(WindowSize, ASizeBelowTheSmallestPhoneIsSetBackToIt) {
    const std::pair<std::pair<int, int>, std::pair<int, int>> table[] = {
        {{60, 80}, {360, 640}},   {{405, 80}, {405, 640}},  {{200, 900}, {360, 900}},
        {{800, 900}, {800, 900}}, {{360, 640}, {360, 640}},
    };
    for (const auto& [given, kept] : table) {
        EXPECT_EQ(window::keptSize(given.first, given.second), kept) << given.first << " x " << given.second;
    }
}
