#pragma once
// The question tables' text format: UTF-8, one record a line, tab-separated, with the header
// "sahih<TAB>hadis<TAB>iCevap<TAB>sCevap"; sahih is "true" (second answer right) or "false".
// Texts are kept exactly as written: nothing is trimmed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace banktable {

struct Record {
    bool sahih = false;
    std::string hadis;
    std::string iCevap;
    std::string sCevap;
};

struct ParseResult {
    std::vector<Record> records;
    // Empty when the table parsed; otherwise "LINE: message" for the first fault.
    std::string error;
    int errorLine = 0;
};

ParseResult parse(std::string_view text);

}  // namespace banktable
