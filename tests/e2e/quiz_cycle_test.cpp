// A whole pass through a three-question bank and on into the next pass, as a player plays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "GameHarness.h"
#include "progress/Score.h"
#include "quiz/Database.h"
#include "quiz/Soru.h"
#include "quiz/Timer.h"

namespace {

using Pool = std::vector<std::int32_t>;

// Puts a small bank in place of the Turkish one for one test; the loader leaves a filled bank alone.
struct SmallBank {
    std::vector<Database::Soru> saved;
    SmallBank() {
        saved = std::exchange(Database::sorus, {});
        Database::sorus.emplace_back(true, "Birinci soru?", "A1", "B1");
        Database::sorus.emplace_back(false, "İkinci soru?", "A2", "B2");
        Database::sorus.emplace_back(true, "Üçüncü soru?", "A3", "B3");
    }
    ~SmallBank() { Database::sorus = std::move(saved); }
};

TEST(QuizCycle, APassAsksWrongAnswersAgainThenStartsOver) {
    SmallBank bank;
    GameHarness h(GameSettings{}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    h.load();
    h.frame();
    auto& soru = h.get<Soru>();
    ASSERT_EQ(soru.list, (Pool{0, 1, 2}));

    float achievement = 0;
    // Lets two seconds run, then answers; `right` picks the button that matches the question.
    auto answer = [&](bool right) {
        h.frame(20, 0.1);
        const bool second = soru.sahih == right;
        const float worth = h.get<Timer>().currentTime;
        ASSERT_TRUE(h.click(second ? "Buttons.tr" : "Buttons.fa"));
        h.frame(1, 0.1);
        achievement += right ? worth : -worth;
        EXPECT_NEAR(h.store().getFloat("Achievement"), achievement, 1e-3);
        EXPECT_TRUE(h.object("Buttons.panel").shown);
        EXPECT_FALSE(h.object("Buttons.timer").shown);
    };
    auto shownText = [&] { return h.widget<platform::Label>("Soru.hadisT").text; };

    ASSERT_TRUE(h.click("Buttons.baslaButton"));
    const std::int32_t missed = soru.i;
    EXPECT_EQ(shownText(), Database::sorus[missed].hadis);
    answer(false);
    EXPECT_EQ(soru.listFalse, (Pool{missed}));
    EXPECT_EQ(soru.list.size(), 2u);

    std::vector<std::int32_t> asked{missed};
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(h.click("Buttons.yeniSoruButton"));
        asked.push_back(soru.i);
        EXPECT_EQ(shownText(), Database::sorus[soru.i].hadis);
        answer(true);
    }
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (Pool{0, 1, 2})) << "each question once in the pass";
    EXPECT_TRUE(soru.list.empty());

    // The missed question comes back before a new pass.
    ASSERT_TRUE(h.click("Buttons.yeniSoruButton"));
    EXPECT_EQ(soru.i, missed);
    EXPECT_EQ(shownText(), Database::sorus[missed].hadis);
    EXPECT_TRUE(soru.listFalse.empty());
    EXPECT_EQ(h.store().getInt("listF", -1), 0);
    answer(true);
    EXPECT_TRUE(soru.list.empty());
    EXPECT_EQ(h.store().getInt("list", -1), 0);

    // Both pools dry: the next question opens a new pass of the whole bank.
    ASSERT_TRUE(h.click("Buttons.yeniSoruButton"));
    EXPECT_EQ(soru.list, (Pool{0, 1, 2}));
    EXPECT_EQ(h.store().getInt("list"), 3);
    EXPECT_EQ(h.get<Timer>().currentTime, 25.0f);
    EXPECT_TRUE(h.object("Buttons.timer").shown);
    EXPECT_EQ(shownText(), Database::sorus[soru.i].hadis);
}

}  // namespace
