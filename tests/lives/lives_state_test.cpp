// What a question's end costs the one lives state: an answer button through the round, the
// round's end heard by the lives. (Every controller set against the real binary and a world
// clock: tests/e2e/lives_wrong_answer_test.cpp.)
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "lives/LivesState.h"
#include "quiz/Soru.h"

namespace {

// Plays one question per table row and compares the lives before and after it. A row seeds the
// stored count, starts the question and ends it by one of the two answer buttons or by letting
// frames pass. The result is then read from the lives state, the store and the new-question
// button, which have to agree.
enum class Play { wrong, right, timeUp };

struct Row {
    const char* name;
    bool frameClock;
    int lives;
    Play play;
    int after;
};

TEST(LivesState, AQuestionCostsALifeOnlyWhenAnsweredWrong) {
    const Row rows[] = {
        {"wrong", false, 5, Play::wrong, 4},
        {"right", false, 5, Play::right, 5},
        {"time's up", false, 5, Play::timeUp, 5},
        {"wrong, frame clock carried", true, 3, Play::wrong, 2},
        {"wrong at the last life", true, 1, Play::wrong, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GameSettings settings;
        settings.withFrameClock = row.frameClock;
        auto store = GameHarness::returningPlayer();
        // The count goes in before the harness takes ownership of the store, so loading finds it
        // there.
        store->setInt("Health", row.lives);
        GameHarness h(settings, "2026-12-23 15:00:00", std::move(store));
        h.load();
        h.frame(2);
        ASSERT_TRUE(h.click("Buttons.baslaButton"));
        h.frame();
        // Which button is right depends on the question in play, so it is read once the question
        // is up: when `sahih` is true, "Buttons.tr" is the right answer.
        const bool secondIsRight = h.get<Soru>().sahih;
        switch (row.play) {
            case Play::wrong:
                ASSERT_TRUE(h.click(secondIsRight ? "Buttons.fa" : "Buttons.tr"));
                break;
            case Play::right:
                ASSERT_TRUE(h.click(secondIsRight ? "Buttons.tr" : "Buttons.fa"));
                break;
            case Play::timeUp:
                // 1560 frames pass with no answer clicked.
                h.frame(26 * 60);
                break;
        }
        h.frame(2);
        auto& lives = h.get<LivesState>();
        EXPECT_EQ(lives.health, row.after);
        EXPECT_EQ(h.store().getInt("Health"), row.after);
        // A wrong answer at 5 lives gives 5 - 4 = 1 spent; the other endings give 0.
        EXPECT_EQ(lives.spent, row.lives - row.after);
        EXPECT_EQ(h.widget<platform::Button>("Buttons.yeniSoruButton").interactable, row.after > 0);
    }
}

}  // namespace
