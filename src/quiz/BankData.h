#pragma once
// The two question tables, compiled in from src/quiz/banks/ at build time.
#include <string_view>
#include <vector>

namespace bankdata {

struct Row {
    bool sahih;
    std::string_view hadis;
    std::string_view iCevap;
    std::string_view sCevap;
};

const std::vector<Row>& turkish();
const std::vector<Row>& english();

}  // namespace bankdata
