#include "daily/DailyTexts.h"

#include <algorithm>
#include <cmath>

#include "daily/DailyPicker.h"
#include "daily/DailyRecord.h"
#include "keys/DailyKeys.h"

namespace dailytexts {

namespace {

const Texts kTurkish{
    "Günün 10 sorusu",
    "Günün 10 sorusu",
    "Soru",
    "✓ Doğru!",
    "✗ Yanlış",
    "◷ Süre doldu!",
    "Doğru cevap:",
    "Sonraki soru",
    "Sonucu gör",
    "doğru",
    "puan",
    "Seri:",
    "gün",
    "gün",
    "En iyi gün:",
    "Sonucu paylaş",
    "Sonuç panoya kopyalandı",
    "Paylaşım ekranı açıldı",
    "Sonuç kopyalanamadı",
    "Yarın yeni 10 soru",
    "Cihazın saati son oynanan günden geride; yeni 10 soru o günden sonra",
    {"Oca", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"},
};

const Texts kEnglish{
    "Today's ten",
    "Today's ten",
    "Question",
    "✓ Right!",
    "✗ Wrong",
    "◷ Time's up!",
    "The answer:",
    "Next question",
    "See the result",
    "right",
    "points",
    "Streak:",
    "day",
    "days",
    "Best day:",
    "Share the result",
    "Result copied",
    "The share sheet is open",
    "The result could not be copied",
    "A new ten tomorrow",
    "The device clock is behind the last day played; the next ten come after it",
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
};

constexpr const char* kGameName = "İki Cevap";
constexpr const char* kDot = " · ";

}  // namespace

const Texts& forLanguage(std::int32_t dil) {
    return keys::dailyLanguage(dil) == 1 ? kEnglish : kTurkish;
}

std::string decimal(float value, std::int32_t dil) {
    // Whole tenths in integers: no locale and no floating-point text conversion is involved.
    const long tenths = std::lround(static_cast<double>(value) * 10);
    const long a = tenths < 0 ? -tenths : tenths;
    const char separator = keys::dailyLanguage(dil) == 1 ? '.' : ',';
    return (tenths < 0 ? "−" : "") + std::to_string(a / 10) + separator + std::to_string(a % 10);
}

std::string dateText(std::int32_t day, std::int32_t dil) {
    const auto d = daily::dayStart(day);
    const int month = std::clamp(d.month(), 1, 12);
    return std::to_string(d.day()) + " " + forLanguage(dil).months[month - 1] + " " +
           std::to_string(d.year());
}

std::string squares(std::string_view marks) {
    std::string out;
    for (char m : marks) {
        if (m == daily::kRight)
            out += "🟩";
        else if (m == daily::kWrong)
            out += "🟥";
        else
            out += "⬜";
    }
    return out;
}

std::string shareText(std::int32_t day, std::string_view marks, float total, std::int32_t dil) {
    const auto right = std::count(marks.begin(), marks.end(), daily::kRight);
    return std::string(kGameName) + kDot + dateText(day, dil) + kDot + std::to_string(right) + "/" +
           std::to_string(marks.size()) + kDot + decimal(total, dil) + "\n" + squares(marks);
}

}  // namespace dailytexts
