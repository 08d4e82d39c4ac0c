#include <gtest/gtest.h>

#include <string>

#include "platform/ShownValue.h"

namespace {

struct CountingFormat {
    int* calls;
    std::string operator()(float v) const {
        ++*calls;
        return std::to_string(v);
    }
};

TEST(ShownValue, FormatsOnlyWhenTheValueChangedOrTheLabelWasOverwritten) {
    platform::Label label;
    platform::ShownValue<float> shown;
    int calls = 0;
    const CountingFormat format{&calls};

    shown.show(&label, 1.5f, format);
    shown.show(&label, 1.5f, format);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label.text, std::to_string(1.5f));

    shown.show(&label, 2.0f, format);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(label.text, std::to_string(2.0f));

    // Something else wrote over the label: the value is shown again.
    label.text = "x";
    shown.show(&label, 2.0f, format);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(label.text, std::to_string(2.0f));

    // Minus zero may format differently from zero, so it counts as a change.
    shown.show(&label, 0.0f, format);
    shown.show(&label, -0.0f, format);
    EXPECT_EQ(calls, 5);

    shown.show(nullptr, 7.0f, format);
    EXPECT_EQ(calls, 5);
}

}  // namespace
