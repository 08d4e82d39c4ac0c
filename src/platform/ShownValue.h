#pragma once
// A label that shows a value: its text is built again only when the value changed or something
// else wrote over the label, so a frame in which nothing changed formats nothing and leaves the
// label untouched, while the label still always shows the value.
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/NumberText.h"
#include "platform/Widgets.h"

namespace platform {

template <class T>
class ShownValue {
  public:
    // `format(value)` gives the text; it runs only when the label needs a new one.
    template <class Format>
    void show(Label* label, T value, Format&& format) {
        if (!label) return;
        // A number's text also follows the decimal separator, which changes with the language.
        const char separator = numtext::decimalSeparator();
        if (valid_ && same(value, value_) && separator == separator_ && label->text == text_) return;
        text_ = format(value);
        value_ = value;
        separator_ = separator;
        valid_ = true;
        label->text = text_;
    }

  private:
    // Bit for bit, so that -0 and 0, or two different NaNs, are told apart as a formatter might.
    static bool same(T a, T b) {
        if constexpr (std::is_same_v<T, float>) {
            return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
        } else {
            return a == b;
        }
    }

    T value_{};
    char separator_ = 0;
    bool valid_ = false;
    std::string text_;
};

}  // namespace platform
