// The window keeps the size every view was checked readable at, whatever size the desktop gives.
#include <gtest/gtest.h>

#include "app/WindowSize.h"

// A tall window is held to a phone upright, a wide one (the wide layout) to a phone on its side.
TEST(WindowSize, ASizeBelowTheSmallestPhoneIsSetBackToIt) {
    const std::pair<std::pair<int, int>, std::pair<int, int>> table[] = {
        {{60, 80}, {360, 640}},     {{200, 900}, {360, 900}}, {{800, 900}, {800, 900}},
        {{360, 640}, {360, 640}},   {{360, 360}, {360, 640}}, {{405, 80}, {640, 360}},
        {{900, 300}, {900, 360}},   {{600, 500}, {640, 500}}, {{640, 360}, {640, 360}},
        {{1280, 720}, {1280, 720}},
    };
    for (const auto& [given, kept] : table) {
        EXPECT_EQ(window::keptSize(given.first, given.second), kept) << given.first << " x " << given.second;
    }
}
