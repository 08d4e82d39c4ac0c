#pragma once
// The headless driver's script language: one command a line; blank lines and lines that start
// with '#' are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace script {

struct Frame {
    int count = 1;
    double dt = 1.0 / 60.0;
};
struct Wait {
    double seconds = 0;
};
struct Clock {
    double seconds = 0;
};
struct TimeScale {
    float scale = 1;
};
struct Click {
    std::string name;
};
struct Key {
    std::string name;  // as window::keyNamed reads it
};
struct Drag {
    std::string name;
    float dx = 0;
    int frames = 10;
};
struct Restart {
    double seconds = 0;
};
struct Reload {};
struct Net {
    bool on = true;
};
struct AdsFill {
    bool on = true;
};
struct AdsLatency {
    double seconds = 0;
};
struct AdsWatch {};
struct AdsClose {};
struct Store {
    std::string key;
    std::string literal;
};
struct Dump {};
struct Screenshot {
    std::string file;
};
struct Skip {};  // blank line or comment

using Command = std::variant<Skip, Frame, Wait, Clock, TimeScale, Click, Key, Drag, Restart, Reload, Net,
                             AdsFill, AdsLatency, AdsWatch, AdsClose, Store, Dump, Screenshot>;

struct Parsed {
    Command command;
    std::string error;  // empty when the line parsed
};

Parsed parseLine(std::string_view line);

// A `store` value: an integer literal is an int, a number with a point or an exponent a float,
// a double-quoted text a text (\" and \\ escape).
struct StoreValue {
    enum class Kind { Int, Float, Text } kind = Kind::Int;
    std::int32_t i = 0;
    float f = 0;
    std::string s;
};
std::optional<StoreValue> parseStoreValue(std::string_view literal);

}  // namespace script
