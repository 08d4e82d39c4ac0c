// The day's ten through the real program: the same ten on every fresh save, a day played and
// shared, a day left half-way and resumed after a restart, the streak over a missed day and a
// clock moved back, and the main game's keys left as they were.
#include <gtest/gtest.h>

#include "DriverRun.h"
#include "daily/DailyPicker.h"
#include "quiz/BankData.h"

namespace {

const char* kStartTr = "frame\nclick langTr\nframe 70\n";
const char* kStartEn = "frame\nclick langEn\nframe 70\n";
const char* kXmas = "--clock \"2026-12-25 15:00:00\" --seed 1";

std::int32_t xmas() {
    return daily::dayNumber(*platform::DateTime::fromParts(2026, 12, 25));
}

// The clicks that play `marks` (R right, W wrong, T time's up) on the day's questions, each
// answer given with 21 seconds left, the card opened first and left on the result.
std::string playDay(const std::string& marks, std::int32_t dil, std::int32_t day, std::size_t from = 0) {
    const auto bank = dil == 1 ? bankdata::english() : bankdata::turkish();
    const auto positions = daily::positionsOf(day, static_cast<std::int32_t>(bank.size()), dil);
    std::string s = "click dailyOpen\n";
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const bool secondIsRight = bank[static_cast<std::size_t>(positions[from + k])].sahih;
        if (marks[k] == 'T') {
            s += "frame 30 1\n";
        } else {
            const bool second = (marks[k] == 'R') == secondIsRight;
            s += std::string("frame 1 4\nclick ") + (second ? "Daily.second" : "Daily.first") + "\nframe\n";
        }
        s += "click Daily.next\n";
    }
    return s + "frame\n";
}

nlohmann::json withoutDailyKeys(nlohmann::json store) {
    for (auto it = store.begin(); it != store.end();) {
        if (it.key().rfind("daily", 0) == 0)
            it = store.erase(it);
        else
            ++it;
    }
    return store;
}

}  // namespace

TEST(DailyDriver, TheSameDateGivesTheSameTenOnFreshSaves) {
    for (auto [start, dil] : {std::pair{kStartTr, 0}, std::pair{kStartEn, 1}}) {
        const auto bank = dil == 1 ? bankdata::english() : bankdata::turkish();
        const auto expected = daily::positionsOf(xmas(), static_cast<std::int32_t>(bank.size()), dil);
        std::vector<nlohmann::json> seen;
        for (const char* seed : {"1", "77"}) {
            TempDir data;
            auto run = runDriver(std::string(start) + "click dailyOpen\nframe\ndump\n", data.path,
                                 std::string("--clock \"2026-12-25 08:00:00\" --seed ") + seed);
            ASSERT_EQ(run.status, 0) << run.stderrText;
            const auto d = run.dumps().back()["daily"];
            EXPECT_EQ(d["date"], "2026-12-25");
            EXPECT_EQ(d["positions"].get<std::vector<std::int32_t>>(), expected);
            EXPECT_EQ(d["state"], "question");
            const auto& q = bank[static_cast<std::size_t>(expected[0])];
            EXPECT_EQ(run.dumps().back()["labels"]["Daily.questionT"]["text"], q.hadis);
            EXPECT_EQ(run.dumps().back()["labels"]["Daily.firstT"]["text"], q.iCevap);
            EXPECT_EQ(run.dumps().back()["labels"]["Daily.secondT"]["text"], q.sCevap);
            seen.push_back(d["positions"]);
        }
        EXPECT_EQ(seen[0], seen[1]);
    }
}

TEST(DailyDriver, APlayedDayIsSharedWithoutItsQuestions) {
    const struct {
        const char* start;
        std::int32_t dil;
        const char* share;
        const char* result;
        const char* played;  // the start view's button once the day is played
    } cases[] = {
        {kStartTr, 0, "İki Cevap · 25 Ara 2026 · 7/10 · 105,0\n🟩🟩🟥⬜🟩🟩🟩🟥🟩🟩",
         "7/10 doğru · 105,0 puan", "Günün 10 sorusu ✓"},
        {kStartEn, 1, "İki Cevap · 25 Dec 2026 · 7/10 · 105.0\n🟩🟩🟥⬜🟩🟩🟩🟥🟩🟩",
         "7/10 right · 105.0 points", "Today's ten ✓"},
    };
    for (const auto& c : cases) {
        TempDir data;
        auto run = runDriver(std::string(c.start) + playDay("RRWTRRRWRR", c.dil, xmas()) +
                                 "dump\nclick Daily.shareButton\nframe\ndump\n",
                             data.path, kXmas);
        ASSERT_EQ(run.status, 0) << run.stderrText;
        const auto d = run.dumps();
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0]["daily"]["state"], "result");
        EXPECT_EQ(d[0]["daily"]["pattern"], "RRWTRRRWRR");
        EXPECT_EQ(d[0]["daily"]["right"], 7);
        EXPECT_EQ(d[0]["daily"]["share"], c.share);
        EXPECT_EQ(d[0]["labels"]["Daily.resultT"]["text"], c.result);
        EXPECT_EQ(d[0]["shared"], nlohmann::json::array()) << "nothing is shared before the player asks";
        EXPECT_EQ(d[1]["shared"], nlohmann::json::array({c.share}));
        // No sound of a lost life, no ad inside the ten.
        EXPECT_EQ(d[0]["store"]["Health"], 5);
        for (const auto& a : d[0]["ads"]) EXPECT_NE(a["call"], "interstitial.show") << a;

        // Played once a day: opening it again shows the result, and asks nothing.
        auto again = runDriver("frame\ndump\nclick dailyOpen\nframe\ndump\n", data.path,
                               "--clock \"2026-12-25 22:00:00\" --seed 1");
        ASSERT_EQ(again.status, 0) << again.stderrText;
        EXPECT_EQ(again.dumps().front()["labels"]["Daily.openT"]["text"], c.played);
        EXPECT_EQ(again.dumps().back()["daily"]["state"], "result");
        EXPECT_EQ(again.dumps().back()["daily"]["pattern"], "RRWTRRRWRR");
    }
}

// A game closed on a question keeps it as time's up; the day goes on with the next one after a
// restart, and when the day ends unfinished its rest is time's up.
TEST(DailyDriver, ADayHalfPlayedResumesAfterARestart) {
    TempDir data;
    const auto day = xmas();
    std::string script = std::string(kStartEn) + playDay("RW", 1, day);
    script += "click dailyOpen\nframe\ndump\nrestart 60\nframe\ndump\n";
    script += playDay("R", 1, day, 3);
    script += "click dailyClose\nframe\ndump\nrestart 86400\nframe\ndump\n";
    auto run = runDriver(script, data.path, kXmas);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["daily"]["state"], "question");
    EXPECT_EQ(d[0]["daily"]["answered"], 2);
    EXPECT_EQ(d[0]["daily"]["pattern"], "RWT") << "the question on show is time's up until answered";
    EXPECT_EQ(d[1]["daily"]["state"], "closed");
    EXPECT_EQ(d[1]["daily"]["answered"], 3);
    EXPECT_EQ(d[1]["daily"]["pattern"], "RWT");
    // Opened again: the fourth question, answered; then the fifth shown and the card closed on it.
    EXPECT_EQ(d[2]["daily"]["pattern"], "RWTRT");
    EXPECT_EQ(d[2]["daily"]["answered"], 5);
    EXPECT_FLOAT_EQ(d[2]["daily"]["total"].get<float>(), 21);
    // The next day: yesterday closed with its rest time's up, and its total the best day.
    EXPECT_EQ(d[3]["store"]["dailyMarksEn"], "RWTRTTTTTT");
    EXPECT_FLOAT_EQ(d[3]["store"]["dailyBestEn"].get<float>(), 21);
    EXPECT_EQ(d[3]["daily"]["streak"], 1) << "still alive on the day after";
}

TEST(DailyDriver, TheStreakBreaksOverAMissedDayAndTheClockGivesNoDayTwice) {
    TempDir data;
    std::string script = std::string(kStartTr);
    for (int k = 0; k < 3; ++k) script += "click dailyOpen\nframe\nclick dailyClose\nframe\nclock 86400\n";
    script += "frame\ndump\n";                                            // day 4, before it is played
    script += "clock 86400\nframe\ndump\n";                               // day 5: day 4 missed
    script += "click dailyOpen\nframe\nclick dailyClose\nframe\ndump\n";  // day 5 played
    script += "clock -259200\nclick dailyOpen\nframe\ndump\n";            // back to day 2
    auto run = runDriver(script, data.path, kXmas);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["daily"]["streak"], 3);
    EXPECT_EQ(d[1]["daily"]["streak"], 0) << "a missed day ends the streak";
    EXPECT_EQ(d[2]["daily"]["streak"], 1);
    EXPECT_EQ(d[2]["daily"]["bestStreak"], 3);
    EXPECT_EQ(d[2]["daily"]["date"], "2026-12-29");
    EXPECT_EQ(d[3]["daily"]["state"], "behind");
    EXPECT_EQ(d[3]["daily"]["date"], "2026-12-29");
    EXPECT_EQ(d[3]["store"]["dailyMarksTr"], d[2]["store"]["dailyMarksTr"]);
    EXPECT_NE(d[3]["labels"]["Daily.noteT"]["text"].get<std::string>().find("geride"), std::string::npos);
}

TEST(DailyDriver, TheMainGameKeysStayAsTheyWere) {
    TempDir data;
    // A main game under way: a wrong answer (a life spent, a wrong-answer pool), then the result.
    std::string script =
        std::string(kStartTr) +
        "click Buttons.baslaButton\nframe 30\nclick Buttons.tr\nframe\nclick Buttons.yeniSoruButton\n"
        "frame 30\nclick Buttons.fa\nframe 30\nrestart\nframe\ndump\n";
    script += playDay("RWRWRWRWRW", 0, xmas());
    script += "click dailyClose\nframe\ndump\n";
    auto run = runDriver(script, data.path, kXmas);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 2u);
    // Which of the two answers was wrong depends on the questions the seed draws: what counts is
    // a life spent and a wrong-answer pool.
    ASSERT_LT(d[0]["store"]["Health"].get<int>(), 5);
    ASSERT_GE(d[0]["store"]["listF"].get<int>(), 1);
    EXPECT_EQ(d[1]["daily"]["pattern"], "RWRWRWRWRW");
    EXPECT_EQ(withoutDailyKeys(d[1]["store"]).dump(), withoutDailyKeys(d[0]["store"]).dump());
    for (const char* shown : {"Buttons.panel", "Buttons.timer", "Buttons.ilkPanel"})
        EXPECT_EQ(d[1]["objects"][shown], d[0]["objects"][shown]) << shown;
    EXPECT_EQ(d[1]["components"]["Stats"], d[0]["components"]["Stats"]);
}

TEST(DailyDriver, PlaysWithNoLivesLeft) {
    TempDir data;
    auto run = runDriver(std::string(kStartEn) + "store Health 0\nrestart\nframe 3\n" +
                             playDay("WWWWWWWWWW", 1, xmas()) + "dump\n",
                         data.path, kXmas);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    for (const auto& l : run.lines) EXPECT_FALSE(l.contains("ignored")) << l;
    const auto d = run.dumps().back();
    EXPECT_EQ(d["daily"]["state"], "result");
    EXPECT_EQ(d["daily"]["pattern"], "WWWWWWWWWW");
    EXPECT_FLOAT_EQ(d["daily"]["total"].get<float>(), -210);
    EXPECT_EQ(d["store"]["Health"], 0) << "a wrong answer of the ten costs no life";
}

// Each language keeps its own ten: the dump follows the language the player switched to.
TEST(DailyDriver, ALanguageSwitchShowsThatLanguagesTen) {
    TempDir data;
    auto run = runDriver(std::string(kStartEn) +
                             "click dailyOpen\nframe\nclick dailyClose\nframe\nclick mainTr\nframe 2\ndump\n"
                             "click dailyOpen\nframe\ndump\n",
                         data.path, kXmas);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["daily"]["date"], "") << "no Turkish day begun yet";
    EXPECT_EQ(d[0]["daily"]["positions"], nlohmann::json::array());
    EXPECT_EQ(d[0]["store"]["dailyMarksEn"], "T");
    const auto tr = bankdata::turkish();
    EXPECT_EQ(d[1]["daily"]["positions"].get<std::vector<std::int32_t>>(),
              daily::positionsOf(xmas(), static_cast<std::int32_t>(tr.size()), 0));
    EXPECT_EQ(d[1]["labels"]["Daily.titleT"]["text"], "Günün 10 sorusu · 25 Ara 2026");
}
