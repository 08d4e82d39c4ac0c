#pragma once
// The number texts the game shows: one decimal ("0.0"), a whole number ("0"), at least two
// digits ("00") and the general form, which keeps only the digits a value needs (150, -25, 12.5).
#include <string>

namespace platform::numtext {

// One decimal place, halves away from zero; a value that rounds to zero shows no minus sign.
std::string oneDecimal(float value);
// A whole number, rounded.
std::string whole(float value);
// At least two digits, rounded, with a minus sign when negative (the lives countdown's "00").
std::string twoDigits(float value);
// The shortest text that reads back as the same float.
std::string general(float value);

}  // namespace platform::numtext
