#pragma once
// The two question tables, compiled in from src/quiz/banks/ at build time. Each call builds the
// whole bank afresh, in table order; the holders keep the one copy the game reads.
#include <vector>

#include "quiz/Question.h"

namespace bankdata {

std::vector<Question> turkish();
std::vector<Question> english();

}  // namespace bankdata
