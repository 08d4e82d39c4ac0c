// Short plays on the whole scene in-process, and the statistics and sounds each must leave.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "app/Dump.h"
#include "lives/dateHealth.h"
#include "platform/SoundPlayer.h"
#include "quiz/Soru.h"
#include "stats/Stats.h"

namespace {

using Sounds = std::vector<std::string>;

// TapOn: the tap on after a result, which opens a waiting level panel.
enum class Step {
    Right,
    Wrong,
    TimeOut,
    TimeOutOnWholeSeconds,
    TapOn,
    English,
    Mute,
    LifeBack,
    Reward,
    Reset
};

// Answered, right, wrong, time-outs, best streak, current streak: the stored figures of one
// language, and the signs of its last results ('+' right, '-' wrong, '0' time-out).
struct Figures {
    int answered = 0, right = 0, wrong = 0, timeouts = 0, best = 0, streak = 0;
    std::string last;
    bool operator==(const Figures&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Figures& f) {
    return o << "{" << f.answered << "," << f.right << "," << f.wrong << "," << f.timeouts << "," << f.best
             << "," << f.streak << ",\"" << f.last << "\"}";
}

struct Play {
    const char* name;
    std::vector<Step> steps;
    Figures tr, en;
    Sounds sounds;
    std::function<void(platform::PreferenceStore&)> seed = {};
};

Figures stored(const platform::PreferenceStore& s, const std::string& lang) {
    auto i = [&](const char* n) { return s.getInt(std::string("stat") + n + lang, 0); };
    Figures f{i("Answered"), i("Right"), i("Wrong"), i("Timeout"), i("Best"), i("Streak"), ""};
    for (float v : parseLastResults(s.getString("statLast" + lang)))
        f.last += v > 0 ? '+' : v < 0 ? '-' : '0';
    return f;
}

struct Player {
    GameHarness h;
    platform::RecordingSoundPlayer& sounds;

    explicit Player(const Play& play)
        : h(GameSettings{}, "2026-12-23 15:00:00",
            [&] {
                auto s = GameHarness::returningPlayer();
                if (play.seed) play.seed(*s);
                return s;
            }()),
          sounds(dynamic_cast<platform::RecordingSoundPlayer&>(h.engine->sound())) {
        h.load();
        h.frame();
    }

    void ask() {
        ASSERT_TRUE(h.click(h.object("Buttons.ilkPanel").visible() ? "Buttons.baslaButton"
                                                                   : "Buttons.yeniSoruButton"));
        h.frame(30);
    }

    void run(Step step) {
        auto& soru = h.get<Soru>();
        switch (step) {
            case Step::Right:
            case Step::Wrong:
                ask();
                ASSERT_TRUE(h.click((soru.sahih == (step == Step::Right)) ? "Buttons.tr" : "Buttons.fa"));
                h.frame(70);  // past the pop-up
                break;
            case Step::TimeOut:
                ask();
                h.frame(26 * 60);
                break;
            case Step::TimeOutOnWholeSeconds:
                // Every frame lands on a whole second of the countdown: 24.0, 23.0 ... 0.0.
                ASSERT_TRUE(h.click(h.object("Buttons.ilkPanel").visible() ? "Buttons.baslaButton"
                                                                           : "Buttons.yeniSoruButton"));
                h.frame(26, 1.0);
                break;
            case Step::TapOn:
                ASSERT_TRUE(h.click("Buttons.yeniSoruButton"));
                h.frame();
                break;
            case Step::English:
                ASSERT_TRUE(h.click("mainEn"));
                h.frame();
                break;
            case Step::Mute:
                ASSERT_TRUE(h.click("soundToggle"));
                h.frame();
                break;
            case Step::LifeBack:
                h.frame(61 * 60);
                break;
            case Step::Reward:
                h.frame(2);
                ASSERT_TRUE(h.click("RewardedVideo.upButton"));
                h.frame(2);
                ASSERT_TRUE(h.ads->watch());
                ASSERT_TRUE(h.ads->close());
                h.frame(2);
                break;
            case Step::Reset:
                ASSERT_TRUE(h.click("reset"));
                ASSERT_TRUE(h.click("resetYes"));
                h.frame();
                break;
        }
    }
};

const Sounds kTicksAndTimeout{"tick", "tick", "tick", "tick", "tick", "timeout"};

Sounds join(std::initializer_list<Sounds> parts) {
    Sounds out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

using S = Step;
const Play kPlays[] = {
    {"right", {S::Right}, {1, 1, 0, 0, 1, 1, "+"}, {}, {"button", "right"}},
    // From an achievement of 0 a wrong answer drops the badge below bronze: its own sound.
    {"wrong", {S::Wrong}, {1, 0, 1, 0, 0, 0, "-"}, {}, {"button", "wrong", "rankdown"}},
    // Past silver's 200: the new rank's own sound with the answer's.
    {"a new rank",
     {S::Right},
     {1, 1, 0, 0, 1, 1, "+"},
     {},
     {"button", "right", "rankup"},
     [](platform::PreferenceStore& s) { s.setFloat("Achievement", 190); }},
    {"time-out", {S::TimeOut}, {0, 0, 0, 1, 0, 0, "0"}, {}, join({{"button"}, kTicksAndTimeout})},
    {"time-out in whole-second frames",
     {S::TimeOutOnWholeSeconds},
     {0, 0, 0, 1, 0, 0, "0"},
     {},
     join({{"button"}, kTicksAndTimeout})},
    {"streak broken by a wrong answer",
     {S::Right, S::Right, S::Wrong, S::Right},
     {4, 3, 1, 0, 2, 1, "++-+"},
     {},
     {"button", "right", "button", "right", "button", "wrong", "button", "right"}},
    {"streak broken by a time-out",
     {S::Right, S::TimeOut, S::Right},
     {2, 2, 0, 1, 1, 1, "+0+"},
     {},
     join({{"button", "right", "button"}, kTicksAndTimeout, {"button", "right"}})},
    {"language switch counts apart",
     {S::Right, S::English, S::Wrong, S::Right},
     {1, 1, 0, 0, 1, 1, "+"},
     {2, 1, 1, 0, 1, 1, "-+"},
     {"button", "right", "button", "button", "wrong", "button", "right"}},
    {"muted: the figures, no sound", {S::Mute, S::Right, S::TimeOut}, {1, 1, 0, 1, 1, 0, "+0"}, {}, {}},
    // The level's sound comes with its panel, at the tap on after the result.
    {"level up",
     {S::Right, S::TapOn},
     {1, 1, 0, 0, 1, 1, "+"},
     {},
     {"button", "right", "levelup", "button"},
     [](platform::PreferenceStore& s) { s.setFloat("skor", 90); }},
    {"level down",
     {S::Wrong, S::TapOn},
     {1, 0, 1, 0, 0, 0, "-"},
     {},
     {"button", "wrong", "rankdown", "leveldown", "button"},
     [](platform::PreferenceStore& s) {
         s.setInt("Level", 2);
         s.setFloat("min", -25);
         s.setFloat("max", 150);
         s.setFloat("skor", -20);
     }},
    {"a life back on the clock",
     {S::LifeBack},
     {},
     {},
     {"life"},
     [](platform::PreferenceStore& s) { s.setInt("Health", 4); }},
    {"a rewarded video's refill",
     {S::Reward},
     {},
     {},
     {"button", "reward"},
     [](platform::PreferenceStore& s) { s.setInt("Health", 1); }},
    {"reset clears them",
     {S::Right, S::Wrong, S::Reset},
     {},
     {},
     {"button", "right", "button", "wrong", "button", "button"},
     [](platform::PreferenceStore& s) { s.setInt("ses", 1); }},
};

TEST(StatsPlays, EachPlayLeavesItsFiguresAndSounds) {
    for (const auto& play : kPlays) {
        SCOPED_TRACE(play.name);
        Player p(play);
        for (Step s : play.steps) p.run(s);
        EXPECT_EQ(stored(p.h.store(), "Tr"), play.tr);
        EXPECT_EQ(stored(p.h.store(), "En"), play.en);
        EXPECT_EQ(p.sounds.take(), play.sounds);
    }
}

// ---------------------------------------------------------------- timed answers

// One question: answered right or wrong after `after` whole seconds on the countdown, or left to
// run out. `longFrame`: the frame after the answer lasts two seconds, so the pop-up comes and goes
// inside it.
struct Answer {
    enum Kind { R, W, T } kind;
    int after = 0;
    bool longFrame = false;
};

struct TimedPlay {
    const char* name;
    std::vector<Answer> answers;
    int right, wrong, timeouts, best, streak;
    float won, fastest;
    int ratio;
    std::vector<float> last;
};

std::vector<Answer> twentyOneResults() {
    std::vector<Answer> out{{Answer::R, 2}};
    for (int k = 1; k <= 20; ++k) {
        if (k % 4 == 1) out.push_back({Answer::R, 23});
        if (k % 4 == 2) out.push_back({Answer::T});
        if (k % 4 == 3) out.push_back({Answer::R, 10});
        if (k % 4 == 0) out.push_back({Answer::W, 10});
    }
    return out;
}

std::vector<float> repeated(const std::vector<float>& part, int times) {
    std::vector<float> out;
    for (int k = 0; k < times; ++k) out.insert(out.end(), part.begin(), part.end());
    return out;
}

const TimedPlay kTimedPlays[] = {
    {"answers after 2, 10 and 23 s, two of three right, a long frame after the first",
     {{Answer::R, 2, true}, {Answer::W, 10}, {Answer::R, 23}},
     2,
     1,
     0,
     1,
     1,
     25.0f,
     2.0f,
     67,
     {23, -15, 2}},
    // The first result, the only one 23 s left, falls off the chart; the fastest stays.
    {"21 results", twentyOneResults(), 11, 5, 5, 2, 0, 108.0f, 2.0f, 52, repeated({2, 0, 15, -15}, 5)},
};

TEST(StatsPlays, TimedAnswersLeaveTheirExactFigures) {
    for (const auto& play : kTimedPlays) {
        SCOPED_TRACE(play.name);
        auto store = GameHarness::returningPlayer();
        store->setInt("Health", 6);
        store->setInt("Healthmax", 6);
        GameHarness h({}, "2026-12-23 15:00:00", std::move(store));
        h.load();
        h.frame();
        for (const auto& a : play.answers) {
            ASSERT_TRUE(h.click(h.object("Buttons.ilkPanel").visible() ? "Buttons.baslaButton"
                                                                       : "Buttons.yeniSoruButton"));
            // Every tenth result brings an interstitial a second after the tap on; closed, the
            // next question starts.
            if (!h.object("Buttons.timer").shown) {
                h.frame(2, 0.6);
                ASSERT_TRUE(h.ads->close());
                h.frame();
            }
            if (a.kind == Answer::T) {
                h.frame(26, 1.0);
                continue;
            }
            h.frame(a.after, 1.0);
            const bool right = h.get<Soru>().sahih;
            ASSERT_TRUE(h.click(right == (a.kind == Answer::R) ? "Buttons.tr" : "Buttons.fa"));
            h.frame(a.longFrame ? 1 : 2, a.longFrame ? 2.0 : 1.0);
        }
        const auto& s = h.store();
        EXPECT_EQ(s.getInt("statRightTr"), play.right);
        EXPECT_EQ(s.getInt("statWrongTr"), play.wrong);
        EXPECT_EQ(s.getInt("statTimeoutTr"), play.timeouts);
        EXPECT_EQ(s.getInt("statAnsweredTr"), play.right + play.wrong);
        EXPECT_EQ(s.getInt("statBestTr"), play.best);
        EXPECT_EQ(s.getInt("statStreakTr"), play.streak);
        EXPECT_FLOAT_EQ(s.getFloat("statWonTr"), play.won);
        EXPECT_FLOAT_EQ(s.getFloat("statFastestTr"), play.fastest);
        EXPECT_EQ(parseLastResults(s.getString("statLastTr")), play.last);

        // The dump and the card round the share of right answers.
        const auto dump = nlohmann::json::parse(dumpState(*h.engine, h.ads.get()));
        EXPECT_EQ(dump["components"]["Stats"]["ratio"], play.ratio);
        ASSERT_TRUE(h.click("statsOpen"));
        h.frame();
        const auto ratio = h.widget<platform::Label>("Stats.oranT").text;
        EXPECT_NE(ratio.find(std::to_string(play.ratio)), std::string::npos) << ratio;
    }
}

}  // namespace

// A question on screen when the player switches the language is counted under the language it was
// asked in; the next one under the new language.
TEST(StatsPlays, AQuestionAskedBeforeASwitchCountsUnderItsOwnLanguage) {
    GameHarness h({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    h.load();
    h.frame();
    ASSERT_TRUE(h.click("Buttons.baslaButton"));
    h.frame(3, 1.0);
    ASSERT_TRUE(h.click("mainEn"));
    h.frame();
    ASSERT_TRUE(h.click(h.get<Soru>().sahih ? "Buttons.tr" : "Buttons.fa"));
    h.frame(2);
    const auto& s = h.store();
    EXPECT_EQ(s.getInt("statRightTr"), 1) << "the Turkish question, answered after the switch";
    EXPECT_EQ(s.getInt("statRightEn"), 0);
}
