#pragma once
// The day's ten's words in both languages, and the result to share. Numbers are written as the
// language writes them (163,4 / 163.4), on screen as in the share text, so the two agree.
#include <cstdint>
#include <string>
#include <string_view>

namespace dailytexts {

struct Texts {
    const char* open;      // the start view's button
    const char* title;     // over the card, followed by the date
    const char* question;  // "Soru" in "Soru 4 / 10"
    const char* right;     // the verdicts
    const char* wrong;
    const char* timeUp;
    const char* answerWas;  // followed by the right answer
    const char* next;
    const char* seeResult;  // the next button on the tenth question
    const char* rightOf;    // "7/10 doğru"
    const char* points;     // after the total
    const char* streak;     // followed by the days
    const char* day;        // after a streak of one
    const char* days;
    const char* best;  // followed by the best day's total
    const char* share;
    const char* copied;     // the result is on the clipboard
    const char* offered;    // the device's share sheet took it
    const char* notShared;  // the device could not take it
    const char* tomorrow;   // today's ten is played
    const char* clockBehind;
    const char* months[12];
};

const Texts& forLanguage(std::int32_t dil);

// One decimal with the language's separator and a true minus: "163,4", "−12.0".
std::string decimal(float value, std::int32_t dil);
// "25 Ara 2026" / "25 Dec 2026" for a day number.
std::string dateText(std::int32_t day, std::int32_t dil);
// The marks drawn as squares, one a question: green right, red wrong, white time's up.
std::string squares(std::string_view marks);
// What the player shares, with no question or answer in it:
// "İki Cevap · 25 Ara 2026 · 7/10 · 163,4" and, on the next line, the squares.
std::string shareText(std::int32_t day, std::string_view marks, float total, std::int32_t dil);

}  // namespace dailytexts
