// The calendar's rules over the day's saved record, and the text a player shares.
#include <gtest/gtest.h>

#include "daily/DailyPicker.h"
#include "daily/DailyRecord.h"
#include "daily/DailyTexts.h"

namespace {

using daily::Today;

std::int32_t dayOf(int y, int m, int d) {
    return daily::dayNumber(*platform::DateTime::fromParts(y, m, d));
}

// Plays a whole day: "R12.5" right with 12.5 s left, "W3" wrong with 3 s left, "T" time's up.
void play(daily::DayRecord& r, std::int32_t day, std::initializer_list<std::pair<char, float>> answers) {
    ASSERT_EQ(daily::settle(r, day), Today::Fresh);
    daily::begin(r, day);
    for (auto [mark, left] : answers) {
        daily::questionShown(r);
        if (mark == 'T')
            daily::timedOut(r);
        else
            daily::answered(r, mark == 'R', left);
    }
}

const std::int32_t kXmas = dayOf(2026, 12, 25);

}  // namespace

TEST(DailyRecord, ADayIsPlayedOnceAndItsBestKept) {
    daily::DayRecord r;
    EXPECT_EQ(daily::settle(r, kXmas), Today::Fresh);
    play(r, kXmas, {{'R', 20}, {'R', 18.5f}, {'W', 4}, {'T', 0}, {'R', 10}});
    EXPECT_EQ(daily::settle(r, kXmas), Today::Playing);
    EXPECT_EQ(r.marks, "RRWTR");
    EXPECT_FLOAT_EQ(r.total, 44.5f);
    EXPECT_FALSE(r.best) << "an unfinished day is no best yet";
    for (int k = 0; k < 5; ++k) {
        daily::questionShown(r);
        daily::answered(r, true, 1);
    }
    EXPECT_EQ(daily::settle(r, kXmas), Today::Done);
    EXPECT_EQ(r.rightCount(), 8);
    ASSERT_TRUE(r.best);
    EXPECT_FLOAT_EQ(*r.best, 49.5f);

    // A worse day later keeps the best.
    play(r, kXmas + 1,
         {{'W', 20},
          {'W', 20},
          {'W', 20},
          {'W', 20},
          {'W', 20},
          {'W', 20},
          {'W', 20},
          {'W', 20},
          {'W', 20},
          {'W', 20}});
    EXPECT_FLOAT_EQ(r.total, -200);
    EXPECT_FLOAT_EQ(*r.best, 49.5f);
}

TEST(DailyRecord, ATenthQuestionOnShowIsNoBestUntilItEnds) {
    daily::DayRecord r;
    play(r, kXmas,
         {{'R', 1}, {'R', 1}, {'R', 1}, {'R', 1}, {'R', 1}, {'R', 1}, {'R', 1}, {'R', 1}, {'R', 1}});
    daily::questionShown(r);
    EXPECT_FALSE(r.best);
    daily::answered(r, true, 21);
    EXPECT_FLOAT_EQ(*r.best, 30);
}

// A game closed on a question keeps it as time's up; the day goes on after it, and when a later
// day comes the questions not asked are time's up too.
TEST(DailyRecord, ADayLeftHalfWayIsClosedWhenItEnds) {
    daily::DayRecord r;
    play(r, kXmas, {{'R', 20}, {'W', 5}});
    daily::questionShown(r);  // and the game closed on it
    EXPECT_EQ(daily::settle(r, kXmas), Today::Playing);
    EXPECT_EQ(r.marks, "RWT");
    EXPECT_EQ(daily::settle(r, kXmas + 1), Today::Fresh);
    EXPECT_EQ(r.marks, "RWTTTTTTTT");
    EXPECT_FLOAT_EQ(*r.best, 15);
}

TEST(DailyRecord, TheStreakCountsDaysInARow) {
    daily::DayRecord r;
    play(r, kXmas, {{'R', 1}});
    play(r, kXmas + 1, {{'R', 1}});
    play(r, kXmas + 2, {{'R', 1}});
    EXPECT_EQ(r.streak, 3);
    EXPECT_EQ(daily::streakOn(r, kXmas + 2), 3);
    EXPECT_EQ(daily::streakOn(r, kXmas + 3), 3) << "still alive the next day, before it is played";
    EXPECT_EQ(daily::streakOn(r, kXmas + 4), 0) << "a missed day ends it";
    play(r, kXmas + 4, {{'R', 1}});
    EXPECT_EQ(r.streak, 1);
    EXPECT_EQ(r.bestStreak, 3);
}

TEST(DailyRecord, TheClockGivesNoDayTwice) {
    struct Case {
        const char* what;
        std::int32_t then;
        Today offers;
    } cases[] = {
        {"the same day", kXmas, Today::Playing},
        {"a day back", kXmas - 1, Today::ClockBehind},
        {"a year back", kXmas - 365, Today::ClockBehind},
        {"the next day", kXmas + 1, Today::Fresh},
    };
    for (const auto& c : cases) {
        daily::DayRecord r;
        play(r, kXmas, {{'R', 1}});
        EXPECT_EQ(daily::settle(r, c.then), c.offers) << c.what;
    }

    // Forward three days, played, then set right: nothing until the day played ahead has passed,
    // and the streak broke at the jump.
    daily::DayRecord r;
    play(r, kXmas, {{'R', 1}});
    play(r, kXmas + 3, {{'R', 1}});
    EXPECT_EQ(r.streak, 1);
    for (std::int32_t d = kXmas + 1; d <= kXmas + 2; ++d) EXPECT_EQ(daily::settle(r, d), Today::ClockBehind);
    EXPECT_EQ(daily::settle(r, kXmas + 3), Today::Playing);
    EXPECT_EQ(daily::settle(r, kXmas + 4), Today::Fresh);
}

TEST(DailyRecord, SavedUnderItsOwnKeysPerLanguage) {
    platform::PreferenceStore store;
    daily::DayRecord r;
    play(r, kXmas, {{'R', 12.5f}, {'T', 0}});
    r.save(store, 1);
    EXPECT_EQ(store.getInt("dailyDayEn"), kXmas);
    EXPECT_EQ(store.getString("dailyMarksEn"), "RT");
    EXPECT_FALSE(store.hasKey("dailyDayTr"));
    const auto back = daily::DayRecord::load(store, 1);
    EXPECT_EQ(back.day, kXmas);
    EXPECT_EQ(back.marks, "RT");
    EXPECT_FLOAT_EQ(back.total, 12.5f);
    EXPECT_EQ(back.streak, 1);
    EXPECT_FALSE(back.best);
    EXPECT_EQ(daily::DayRecord::load(store, 0).day, 0);
}

TEST(DailyShare, TheResultWithNoQuestionInIt) {
    const std::string marks = "RRWTRRRWRR";
    EXPECT_EQ(dailytexts::shareText(kXmas, marks, 163.44f, 0),
              "İki Cevap · 25 Ara 2026 · 7/10 · 163,4\n🟩🟩🟥⬜🟩🟩🟩🟥🟩🟩");
    EXPECT_EQ(dailytexts::shareText(kXmas, marks, 163.44f, 1),
              "İki Cevap · 25 Dec 2026 · 7/10 · 163.4\n🟩🟩🟥⬜🟩🟩🟩🟥🟩🟩");
    EXPECT_EQ(dailytexts::shareText(dayOf(2027, 2, 1), "WWWWWWWWWT", -87.96f, 0),
              "İki Cevap · 1 Şub 2027 · 0/10 · −88,0\n🟥🟥🟥🟥🟥🟥🟥🟥🟥⬜");
    EXPECT_EQ(dailytexts::decimal(-0.04f, 1), "0.0");
    EXPECT_EQ(dailytexts::decimal(0.05f, 1), "0.1");
}
