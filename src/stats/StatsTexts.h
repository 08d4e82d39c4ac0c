#pragma once
// The statistics card's texts in both languages. They are this card's own and live here rather
// than in the interface-text table.
#include <cstdint>
#include <string>

namespace statstexts {

struct Texts {
    const char* title;
    const char* bank;     // whose questions the figures count
    const char* ratio;    // followed by " %72" / " 72%"
    const char* best;     // followed by " 14"
    const char* current;  // followed by " 3"
    const char* played;   // "{n} questions: ..." pieces
    const char* right;
    const char* wrong;
    const char* timedOut;
    const char* won;      // followed by the seconds
    const char* fastest;  // followed by the seconds, or the dash when there is none yet
    const char* seconds;  // the unit after a number of seconds
    const char* chart;
};

const Texts& forLanguage(std::int32_t dil);

// "Doğru oranı %72" / "Right answers 72%": the share rounded to a whole percent; no questions
// yet show "—".
std::string ratioLine(const Texts& t, std::int32_t right, std::int32_t played);
// "Soru 43 · 29 doğru · 11 yanlış · 3 süre doldu"
std::string countLine(const Texts& t, std::int32_t right, std::int32_t wrong, std::int32_t timeouts);

}  // namespace statstexts
