#pragma once
// The number texts the game shows: one decimal ("0.0"), a whole number ("0"), at least two
// digits ("00") and the general form, which keeps only the digits a value needs (150, -25, 12.5).
// They are for the screen only: the store and the driver's dump keep numbers as numbers.
#include <string>

namespace platform::numtext {

// The device's decimal separator, which "0.0" shows: '.' until the program says otherwise (the
// app sets it once at start from the environment's locale).
void useDecimalSeparator(char separator);
char decimalSeparator();

// One decimal place, halves away from zero, with the device's decimal separator; a value that
// rounds to zero shows no minus sign.
std::string oneDecimal(float value);
// A whole number, rounded.
std::string whole(float value);
// At least two digits, rounded, with a minus sign when negative (the lives countdown's "00").
std::string twoDigits(float value);
// The fewest digits that read back as the same float, always written out in full, never with an
// exponent (100000, 0.0000001).
std::string general(float value);

}  // namespace platform::numtext
