// The number texts on screen: the device's decimal separator in "0.0" only, and the general form
// written out in full.
#include <gtest/gtest.h>

#include <string>

#include "platform/NumberText.h"

namespace {

namespace numtext = platform::numtext;

TEST(NumberText, TheDecimalSeparatorIsTheDevicesInOneDecimalOnly) {
    struct Case {
        char separator;
        float value;
        const char* oneDecimal;
        const char* general;
    };
    const Case cases[] = {
        {'.', 24.26f, "24.3", "24.26"}, {',', 24.26f, "24,3", "24.26"}, {',', -7.25f, "-7,3", "-7.25"},
        {',', -0.04f, "0,0", "-0.04"},  {',', 150, "150,0", "150"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.separator) + " " + std::to_string(c.value));
        numtext::useDecimalSeparator(c.separator);
        EXPECT_EQ(numtext::oneDecimal(c.value), c.oneDecimal);
        EXPECT_EQ(numtext::general(c.value), c.general);
    }
    numtext::useDecimalSeparator('.');
}

TEST(NumberText, TheGeneralFormNeverShowsAnExponent) {
    const std::pair<float, const char*> cases[] = {
        {100000, "100000"},   {1500000, "1500000"},    {-25, "-25"},           {12.5f, "12.5"},
        {1e-7f, "0.0000001"}, {-2.5e-5f, "-0.000025"}, {1e10f, "10000000000"}, {0, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(numtext::general(value), text) << text;
}

}  // namespace
