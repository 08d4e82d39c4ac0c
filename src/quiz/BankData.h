#pragma once
// The two question tables, compiled in from src/quiz/banks/ at build time. Each call builds the
// whole bank afresh, in table order; the holders keep the one copy the game reads. Its size is
// there without building it.
#include <cstddef>
#include <vector>

#include "quiz/Question.h"

namespace bankdata {

std::vector<Question> turkish();
std::vector<Question> english();
std::size_t turkishSize();
std::size_t englishSize();

}  // namespace bankdata
