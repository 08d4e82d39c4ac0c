// The question table parser: any bytes either parse, and the records written back as a table
// parse to the same records, or fail with a line number inside the text.
#include <cstdint>
#include <string>
#include <string_view>

#include "quiz/BankTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = banktable::parse(text);
    if (!result.error.empty()) {
        if (!result.records.empty() || result.errorLine < 1) __builtin_trap();
        std::size_t lines = 1;
        for (char c : text) lines += c == '\n';
        if (static_cast<std::size_t>(result.errorLine) > lines) __builtin_trap();
        return 0;
    }
    std::string again = "sahih\thadis\tiCevap\tsCevap\n";
    for (const auto& r : result.records) {
        again += (r.sahih ? "true" : "false");
        again += "\t" + r.hadis + "\t" + r.iCevap + "\t" + r.sCevap + "\n";
    }
    const auto reparsed = banktable::parse(again);
    if (!reparsed.error.empty() || reparsed.records.size() != result.records.size()) __builtin_trap();
    for (std::size_t n = 0; n < reparsed.records.size(); ++n) {
        const auto& a = result.records[n];
        const auto& b = reparsed.records[n];
        if (a.sahih != b.sahih || a.hadis != b.hadis || a.iCevap != b.iCevap || a.sCevap != b.sCevap)
            __builtin_trap();
    }
    return 0;
}
