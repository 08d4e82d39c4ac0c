#include "language/InterfaceTexts.h"

namespace texts {

const std::vector<std::string>& turkish() {
    static const std::vector<std::string> table = {
        "Başla",
        "Yeni Soru",
        "Puan",
        "Başarı",
        "Seviye",
        "Can",
        "Her sorunun iki cevabı var. Doğru olanı 25 saniye içinde seç. Kalan süre puanına eklenir; yanlış "
        "cevap aynı kadar puan ve bir can götürür.",
        "Dil seçin",
        "Sıfırla",
        "Tüm ilerlemen silinsin mi?",
        "Evet",
        "Hayır",
        "Elmas",
        "Rütbeler",
        "Zombi",
        "Bronz",
        "Gümüş",
        "Altın",
        "Platin",
        "Dahi",
        "Tebrikler! Seviye atladın.",
        "Bir seviye düştün.",
        "Rütbeler",
        "Kapat",
    };
    return table;
}

const std::vector<std::string>& english() {
    static const std::vector<std::string> table = {
        "Start",
        "New question",
        "Score",
        "Achievement",
        "Level",
        "Lives",
        "Every question has two answers. Pick the right one within 25 seconds. The time left is added to "
        "your score; a wrong answer costs as many points and a life.",
        "Choose a language",
        "Reset",
        "Erase all your progress?",
        "Yes",
        "No",
        "Diamond",
        "Ranks",
        "Zombie",
        "Bronze",
        "Silver",
        "Gold",
        "Platinum",
        "Genius",
        "Well done! Level up.",
        "You dropped a level.",
        "Ranks",
        "Close",
    };
    return table;
}

}  // namespace texts
