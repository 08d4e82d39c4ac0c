#include "stats/StatsTexts.h"

#include <cmath>

namespace statstexts {

namespace {

constexpr Texts kTurkish{
    "İstatistikler", "Türkçe sorular", "Doğru oranı", "En uzun seri",   "Şimdiki seri",   "Soru",
    "doğru",         "yanlış",         "süre doldu",  "Kazanılan süre", "En hızlı doğru", "sn",
    "Son 20 cevap",
};

constexpr Texts kEnglish{
    "Statistics",
    "English questions",
    "Right answers",
    "Longest streak",
    "Current streak",
    "Questions",
    "right",
    "wrong",
    "timed out",
    "Seconds won",
    "Fastest right answer",
    "s",
    "Last 20 answers",
};

}  // namespace

const Texts& forLanguage(std::int32_t dil) {
    return dil == 1 ? kEnglish : kTurkish;
}

std::string ratioLine(const Texts& t, std::int32_t right, std::int32_t played) {
    if (played <= 0) return std::string(t.ratio) + " —";
    const auto percent = std::lround(100.0 * right / played);
    // Turkish writes the sign first, English after the number: "%86", "86%".
    const std::string share = &t == &kTurkish ? "%" + std::to_string(percent) : std::to_string(percent) + "%";
    return std::string(t.ratio) + " " + share;
}

std::string countLine(const Texts& t, std::int32_t right, std::int32_t wrong, std::int32_t timeouts) {
    const std::string dot = " · ";
    return std::string(t.played) + " " + std::to_string(right + wrong + timeouts) + dot +
           std::to_string(right) + " " + t.right + dot + std::to_string(wrong) + " " + t.wrong + dot +
           std::to_string(timeouts) + " " + t.timedOut;
}

}  // namespace statstexts
