// The stored date-time text and the world clock's ISO minutes: any bytes either read as a
// date-time that writes back to the same text, or as absent. Adding any number of seconds
// stays inside the calendar.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto d = platform::DateTime::parse(text)) {
        if (d->text() != text) __builtin_trap();
        if (platform::DateTime::parse(d->text()) != d) __builtin_trap();
    }
    if (auto d = platform::DateTime::parseIsoMinutes(text)) {
        const std::string expect =
            std::string(text.substr(0, 10)) + " " + std::string(text.substr(11, 5)) + ":00";
        if (d->text() != expect) __builtin_trap();
    }
    // The last eight bytes, when there are that many, are a number of seconds to add: any
    // double, so the clock stops at the calendar's ends however far it is moved.
    if (size >= 8) {
        double seconds = 0;
        std::memcpy(&seconds, data + size - 8, 8);
        const auto start = *platform::DateTime::parse("2026-12-23 15:00:00");
        const auto moved = start.addSeconds(seconds);
        const auto back = platform::DateTime::parse(moved.text());
        if (!back) __builtin_trap();
        (void)(moved - start).wholeMinutes();
        (void)(moved - start).secondsComponent();
    }
    return 0;
}
