#include "app/DeviceLocale.h"

#include <locale>
#include <stdexcept>

char deviceDecimalSeparator() {
    try {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    } catch (const std::runtime_error&) {
        // A locale the machine has not installed reads as the plain "C" one.
        return '.';
    }
}
