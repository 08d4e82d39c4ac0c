#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::numtext {

namespace {

char separator_ = '.';

// "1.25e+05" written out in full: "125000"; "1e-07": "0.0000001".
std::string withoutExponent(const std::string& text) {
    const auto e = text.find_first_of("eE");
    if (e == std::string::npos) return text;
    std::string mantissa = text.substr(0, e);
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string sign;
    if (!mantissa.empty() && mantissa.front() == '-') {
        sign = "-";
        mantissa.erase(0, 1);
    }
    const auto point = mantissa.find('.');
    const int whole = static_cast<int>(point == std::string::npos ? mantissa.size() : point);
    if (point != std::string::npos) mantissa.erase(point, 1);
    const int at = whole + exponent;  // where the point goes in the digits
    const int digits = static_cast<int>(mantissa.size());
    if (at <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-at), '0') + mantissa;
    if (at >= digits) return sign + mantissa + std::string(static_cast<std::size_t>(at - digits), '0');
    return sign + mantissa.substr(0, static_cast<std::size_t>(at)) + "." +
           mantissa.substr(static_cast<std::size_t>(at));
}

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

void useDecimalSeparator(char separator) {
    separator_ = separator;
}

char decimalSeparator() {
    return separator_;
}

std::string oneDecimal(float value) {
    std::string text = fixed(value, 1);
    if (const auto point = text.find('.'); point != std::string::npos) text[point] = separator_;
    return text;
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
    return withoutExponent(std::string(buf, end));
}

}  // namespace platform::numtext
