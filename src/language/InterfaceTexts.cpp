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
        "Dil seç",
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
        "Bağlantı yok. İnternete bağlanıp tekrar dene.",
        "Tekrar dene",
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
        "No connection. Connect to the internet and try again.",
        "Try again",
    };
    return table;
}

const Phrases& phrases(std::int32_t dil) {
    static const Phrases turkish{
        .right = "✓ Doğru!",
        .wrong = "✗ Yanlış — doğru cevap: ",
        .timeUp = "Süre doldu! Doğru cevap: ",
        .rightMark = "✓ Doğru",
        .wrongMark = "✗ Yanlış",
        .noLives = "Canın kalmadı — yeni can ",
        .watchVideo = "Video izle, canlarını doldur",
        .yourRank = "★ Senin rütben",
        .rankUp = "{rank} oldun!",
        .rankDown = "Yeniden {rank}: biraz daha, geri gelir.",
        .wayBack = "{rank} için {n}",
        .testAd = "TEST REKLAMI",
        .testAdTitle = "Test reklamı",
        .banner = "Test afişi · 320 × 50",
        .mediumRectangle = "Orta dikdörtgen · 300 × 250",
        .interstitial = "Test reklamı · ara reklam",
        .rewardedVideo = "Test reklamı · ödüllü video",
        .interstitialHint = "Oyuna dönmek için kapat.",
        .rewardedVideoHint = "Ödül, video bitince gelir.",
        .soundOn = "Ses açık",
        .soundOff = "Ses kapalı",
        .statistics = "İstatistikler",
        .close = "Kapat",
        .closeAd = "Reklamı kapat",
        .turkish = "Türkçe",
        .english = "English",
        .secondsLeft = " saniye kaldı",
        .lives = "Can ",
        .rank = "Rütbe: ",
        .clockUntrusted = "Dünya saatinin zamanına güvenilemedi. Bir dakika sonra yeniden sorulacak.",
    };
    static const Phrases english{
        .right = "✓ Right!",
        .wrong = "✗ Wrong — the answer was ",
        .timeUp = "Time’s up! The answer was ",
        .rightMark = "✓ Right",
        .wrongMark = "✗ Wrong",
        .noLives = "No lives left — next life in ",
        .watchVideo = "Watch a video for full lives",
        .yourRank = "★ Your rank",
        .rankUp = "You are {rank} now!",
        .rankDown = "Back to {rank} for now: a few right answers bring it back.",
        .wayBack = "{n} to {rank}",
        .testAd = "TEST AD",
        .testAdTitle = "Test ad",
        .banner = "Test banner · 320 × 50",
        .mediumRectangle = "Medium rectangle · 300 × 250",
        .interstitial = "Test ad · interstitial",
        .rewardedVideo = "Test ad · rewarded video",
        .interstitialHint = "Close it to go on playing.",
        .rewardedVideoHint = "The reward comes when the video ends.",
        .soundOn = "Sound on",
        .soundOff = "Sound off",
        .statistics = "Statistics",
        .close = "Close",
        .closeAd = "Close the ad",
        .turkish = "Türkçe",
        .english = "English",
        .secondsLeft = " seconds left",
        .lives = "Lives ",
        .rank = "Rank: ",
        .clockUntrusted = "The world clock's time could not be trusted. It is asked again in a minute.",
    };
    return dil == 1 ? english : turkish;
}

}  // namespace texts
