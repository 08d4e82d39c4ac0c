#include "platform/Widgets.h"

namespace platform {

void Button::click() {
    // Copy the count first: listeners added during the click wait for the next one.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        auto listener = listeners_[i];
        listener();
    }
}

void Slider::setMin(float v) {
    min_ = v;
    clampValue();
}

void Slider::setMax(float v) {
    max_ = v;
    clampValue();
}

void Slider::setValue(float v) {
    value_ = v;
    clampValue();
}

void Slider::clampValue() {
    // Tested low end first, so an inverted range (min above max) pins values below min to min
    // and everything else to max, as the level bar expects.
    if (value_ < min_) {
        value_ = min_;
    } else if (value_ > max_) {
        value_ = max_;
    }
}

}  // namespace platform
