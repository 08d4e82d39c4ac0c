#pragma once
// The number texts the progress screen shows: one decimal ("0.0"), a whole number ("0") and the
// general form, which keeps only the digits a value needs (150, -25, 12.5).
#include <string>

namespace numtext {

// One decimal place, halves away from zero; a value that rounds to zero shows no minus sign.
std::string oneDecimal(float value);
// A whole number, rounded.
std::string whole(float value);
// The shortest text that reads back as the same float.
std::string general(float value);

}  // namespace numtext
