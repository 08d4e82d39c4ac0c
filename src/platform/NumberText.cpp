#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::numtext {

namespace {

std::string fixed(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Halves round away from zero (-7.25 shows as -7.3). A float times ten is exact in a double,
    // so the rounding sees the stored value itself.
    const double scale = decimals == 1 ? 10.0 : 1.0;
    const double rounded = std::round(static_cast<double>(value) * scale) / scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    std::string text = buf;
    // "-0.0" reads as a loss of nothing; the player sees a plain zero.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace

std::string oneDecimal(float value) {
    return fixed(value, 1);
}

std::string whole(float value) {
    return fixed(value, 0);
}

std::string twoDigits(float value) {
    const long n = std::lround(value);
    std::string digits = std::to_string(std::labs(n));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

std::string general(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return fixed(value, 1);
    return std::string(buf, end);
}

}  // namespace platform::numtext
