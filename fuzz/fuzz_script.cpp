// The headless driver's script lines: any line parses to a command or to a message, never
// both; a `store` line that parses carries a value that parses.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto parsed = script::parseLine(line);
    if (!parsed.error.empty()) {
        if (!std::holds_alternative<script::Skip>(parsed.command)) __builtin_trap();
        return 0;
    }
    if (const auto* s = std::get_if<script::Store>(&parsed.command)) {
        if (!script::parseStoreValue(s->literal)) __builtin_trap();
    }
    if (const auto* f = std::get_if<script::Frame>(&parsed.command)) {
        if (f->count < 0 || !(f->dt >= 0)) __builtin_trap();
    }
    (void)script::parseStoreValue(line);
    return 0;
}
