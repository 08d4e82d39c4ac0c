#pragma once
// The question tables' text format: UTF-8, one record a line, tab-separated, with the header
// "sahih<TAB>hadis<TAB>iCevap<TAB>sCevap"; sahih is "true" (second answer right) or "false".
// Texts are kept exactly as written: nothing is trimmed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/Question.h"

namespace banktable {

struct ParseResult {
    std::vector<Question> records;
    // Empty when the table parsed; otherwise "LINE: message" for the first fault.
    std::string error;
    int errorLine = 0;
};

ParseResult parse(std::string_view text);

}  // namespace banktable
