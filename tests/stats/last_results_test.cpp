// The stored list of the last results reads back whatever the store holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/Stats.h"

namespace {

TEST(LastResults, ReadsWhatItCanAndKeepsTheNewestTwenty) {
    std::string many;
    for (int k = 1; k <= 25; ++k) many += std::to_string(k) + " ";
    std::vector<float> newest;
    for (int k = 6; k <= 25; ++k) newest.push_back(static_cast<float>(k));
    const struct {
        std::string text;
        std::vector<float> read;
    } cases[] = {
        {"", {}},
        {"24.0 -3.5 0.0", {24.0f, -3.5f, 0.0f}},
        {"  1.5   x 2,5 nan 1e3 - . 7 ", {1.5f, 7.0f}},  // what is not a plain decimal is skipped
        {many, newest},
    };
    for (const auto& c : cases) EXPECT_EQ(parseLastResults(c.text), c.read) << c.text;
}

}  // namespace
