// Every control by key: Tab's focus reaches what a press can reach, in every view, and every
// button of the scene is reached in some view; Enter presses the focused button, Escape says no.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "DriverRun.h"
#include "GameHarness.h"
#include "daily/Daily.h"
#include "view/KeyFocus.h"

namespace {

using window::KeyAction;

// Joins a loaded game with the key focus, so a test can send a key action and look at the game
// straight after. The focus lives here because it must keep its place from one press to the next,
// while the draw list it works on is taken afresh for each press.
struct Keys {
    GameHarness game;
    window::KeyFocus focus;
    // Takes over the store. A null store is allowed and stands for a first run. The two frames
    // after the load let the scene update before a test reads it.
    explicit Keys(std::unique_ptr<platform::PreferenceStore> store = GameHarness::returningPlayer())
        : game({}, "2026-12-23 15:00:00", std::move(store)) {
        game.load();
        game.frame(2);
    }
    std::vector<window::DrawItem> items() { return window::drawList(game.engine->root()); }
    // What the key does, carried out as the window does it.
    void press(KeyAction a) {
        // The list and the target are both settled before the click, because the click may change
        // what is drawn.
        const auto items = this->items();
        const window::Hit hit = focus.target(items, {}, a);
        if (hit.kind == window::Hit::Kind::Button)
            game.engine->click(*hit.object->widgetAs<platform::Button>());
        window::stepBy(hit);
    }
    // Every button Tab stops at, once round.
    std::set<std::string> tabCycle() {
        // Names are collected, not objects, so the result can be compared directly with
        // reachable(). The walk moves the shared focus and leaves it where the loop ended.
        std::set<std::string> seen;
        const auto items = this->items();
        // The bound ends the loop even if the focus never comes back to a name it has had. A view
        // with more than 64 stops would be cut short here.
        for (int n = 0; n < 64; ++n) {
            // The first repeated name closes the round: with stops A, B and C, the fourth move
            // gives A again, the insert fails and the loop ends.
            focus.move(items, {}, 1);
            if (!seen.insert(focus.name()).second) break;
        }
        // The empty name means that no button has the focus. Left in, it would make the set differ
        // from reachable(), which holds names of buttons only.
        seen.erase("");
        return seen;
    }
    // Every button a press at its centre reaches now.
    std::set<std::string> reachable() {
        std::set<std::string> out;
        const auto items = this->items();
        for (const auto& item : items) {
            // Being in the draw list is not enough: a button that something else covers must be
            // left out, or Tab would be expected to stop at it.
            if (item.object->widgetAs<platform::Button>() && window::reachable(items, {}, *item.object))
                out.insert(item.object->name);
        }
        return out;
    }
};

// Walks the whole object tree without asking whether anything is shown, so buttons the present
// view hides are collected too. It adds to the set it is given, which lets one set gather the
// buttons of several games.
void buttonsIn(const platform::GameObject& o, std::set<std::string>& out) {
    if (o.widgetAs<platform::Button>()) out.insert(o.name);
    for (const auto& c : o.children()) buttonsIn(*c, out);
}

std::unique_ptr<platform::PreferenceStore> withLives(int health) {
    auto store = GameHarness::returningPlayer();
    store->setInt("Health", health);
    return store;
}

// The assertion needs a void function, and when it fails it leaves only this helper. The calling
// test goes on.
void startQuestion(Keys& k) {
    ASSERT_TRUE(k.game.click("Buttons.baslaButton"));
    k.game.frame();
}

TEST(KeyPaths, TabReachesWhatAPressReachesAndEveryButtonHasAKeyPath) {
    struct View {
        const char* name;
        // A function and not a store, because each game takes ownership of the one it is given.
        std::function<std::unique_ptr<platform::PreferenceStore>()> store;
        std::function<void(Keys&)> setUp;
    };
    const View views[] = {
        {"first run", [] { return nullptr; }, [](Keys&) {}},
        {"start", [] { return withLives(4); }, [](Keys&) {}},
        {"question", [] { return withLives(4); }, startQuestion},
        {"result", [] { return withLives(4); },
         [](Keys& k) {
             startQuestion(k);
             k.game.click("Buttons.fa");
             k.game.frame(60);
         }},
        {"level panel", [] { return withLives(4); },
         [](Keys& k) {
             // The panel is put up by hand, which spares the view a played level.
             k.game.object("Buttons.levelUp").shown = true;
             k.game.frame();
         }},
        {"ranks", [] { return withLives(4); }, [](Keys& k) { k.game.click("ranksOpen"); }},
        {"statistics", [] { return withLives(4); }, [](Keys& k) { k.game.click("statsOpen"); }},
        {"the day's ten", [] { return withLives(4); }, [](Keys& k) { k.game.click("dailyOpen"); }},
        {"the day's ten, answered", [] { return withLives(4); },
         [](Keys& k) {
             k.game.click("dailyOpen");
             k.game.frame();
             k.game.click("Daily.second");
             k.game.frame();
         }},
        {"the day's ten, its result", [] { return withLives(4); },
         [](Keys& k) {
             k.game.click("dailyOpen");
             // Each question is left to run out of time, 26 frames of one second, so the result is
             // reached without knowing any right answer. The tenth press on next leads from the
             // last question to the result.
             for (int n = 0; n < 10; ++n) {
                 k.game.frame(26, 1);
                 k.game.click("Daily.next");
             }
         }},
        {"reset question", [] { return withLives(4); }, [](Keys& k) { k.game.click("reset"); }},
        {"out of lives", [] { return withLives(0); }, [](Keys& k) { k.game.frame(30); }},
        {"save notice", [] { return withLives(4); },
         [](Keys& k) {
             k.game.object("notice").shown = true;
             k.game.object("notice.close").shown = true;
         }},
    };
    std::set<std::string> everButton, everReached;
    for (const auto& view : views) {
        // A new game for each view, so nothing pressed in one view carries over to the next.
        Keys k(view.store());
        view.setUp(k);
        buttonsIn(k.game.engine->root(), everButton);
        const auto reachable = k.reachable();
        // Two empty sets would be equal, so a view with no button to press must fail here and not
        // pass the comparison below.
        EXPECT_FALSE(reachable.empty()) << view.name;
        // Equality works both ways: a button that Tab misses fails, and so does a stop that a
        // press cannot reach.
        EXPECT_EQ(k.tabCycle(), reachable) << view.name;
        everReached.insert(reachable.begin(), reachable.end());
    }
    // The offline panel's button comes only with the network clock; its panel is modal, so the
    // same rule reaches it (Tab on a modal panel stops only at its own buttons).
    everButton.erase("Buttons.intenet.button");
    for (const auto& name : everButton) EXPECT_TRUE(everReached.count(name)) << name << " has no key path";
}

TEST(KeyPaths, TheResetQuestionAnswersEscapeAndEnterSafely) {
    {
        Keys k;
        k.game.click("reset");
        ASSERT_TRUE(k.game.object("resetConfirm").visible());
        k.press(KeyAction::Close);
        EXPECT_FALSE(k.game.object("resetConfirm").visible()) << "Escape is no";
    }
    {
        Keys k;
        k.game.click("reset");
        k.press(KeyAction::StartOrNext);
        EXPECT_FALSE(k.game.object("resetConfirm").visible()) << "Enter with no focus is no";
        // A closed dialog alone does not tell which answer was taken, so the stored value is read
        // as well.
        EXPECT_EQ(k.game.store().getInt("yeni1"), 1) << "nothing was wiped";
    }
    {
        Keys k;
        k.game.click("reset");
        // Tab from the start: the dialog's buttons in reading order, yes first.
        k.press(KeyAction::FocusNext);
        // Fatal, because the Enter below would otherwise press some other button and the last
        // check would say nothing about yes.
        ASSERT_EQ(k.focus.name(), "resetYes");
        k.press(KeyAction::StartOrNext);
        k.game.frame(2);
        EXPECT_TRUE(k.game.object("Buttons.lang").visible()) << "Enter on yes starts again as on a first run";
    }
}

TEST(KeyPaths, UpAndDownAnswerAndTheFocusFollowsOnlyWhatCanBePressed) {
    using window::Key;
    EXPECT_EQ(window::keyAction(Key::Up), KeyAction::FirstAnswer);
    EXPECT_EQ(window::keyAction(Key::Down), KeyAction::SecondAnswer);
    EXPECT_EQ(window::keyAction(window::keyNamed("Tab")), KeyAction::FocusNext);
    EXPECT_EQ(window::keyAction(window::keyNamed("BackTab")), KeyAction::FocusPrevious);
    EXPECT_EQ(window::keyNamed("ArrowDown"), Key::Down);
    // A name with no key of its own still gives a value, Other, and no failure.
    EXPECT_EQ(window::keyNamed("F13"), Key::Other);

    Keys k;
    k.press(KeyAction::FocusNext);
    // The name is used below to look up the object, so it must not be empty.
    ASSERT_FALSE(k.focus.name().empty());
    startQuestion(k);
    // The focused control went under the question or stays pressable; a covered one is no focus.
    if (!window::reachable(k.items(), {}, k.game.object(k.focus.name()))) {
        EXPECT_EQ(k.focus.focused(k.items(), {}), nullptr);
    }
    // Sent after the focus was set by Tab, so it also shows that an earlier focus does not keep
    // Down from answering.
    k.press(KeyAction::SecondAnswer);
    k.game.frame();
    EXPECT_TRUE(k.game.object("Buttons.panel").visible()) << "Down answered";
}

TEST(KeyPaths, TheRanksScreenOpensOnTheOwnRankAndTheKeysStepIt) {
    auto store = withLives(5);
    store->setFloat("Achievement", 700);  // gold, the fourth badge
    Keys k(std::move(store));
    k.game.frame();
    k.game.click("ranksOpen");
    k.game.frame();
    // Measured from the first two badges, so the expected offsets below hold whatever the spacing
    // is.
    const float spacing =
        k.game.object("RankScrool.image[1]").rect.x - k.game.object("RankScrool.image[0]").rect.x;
    // The strip moves left by one spacing for each badge passed. The fourth badge has index 3,
    // hence three spacings.
    EXPECT_FLOAT_EQ(k.game.object("RankScrool.panel").rect.x, -3 * spacing);
    EXPECT_NEAR(k.game.object("RankScrool.image[3]").worldX(), k.game.object("RankScrool.center").worldX(),
                0.5);

    k.press(KeyAction::SecondAnswer);  // Right / Down: the next badge
    k.game.frame();
    EXPECT_FLOAT_EQ(k.game.object("RankScrool.panel").rect.x, -4 * spacing);
    // The strip stands at index 4, so four steps reach the first badge and the other five must
    // change nothing.
    for (int n = 0; n < 9; ++n) k.press(KeyAction::FirstAnswer);
    k.game.frame();
    EXPECT_FLOAT_EQ(k.game.object("RankScrool.panel").rect.x, 0) << "the first badge is the end";

    // A drag that starts in the gap between two badges moves the strip too.
    const auto a = window::boxOf(k.game.object("RankScrool.image[0]"));
    const auto b = window::boxOf(k.game.object("RankScrool.image[1]"));
    // Halfway between the right edge of the first badge and the left edge of the second: with
    // edges at 50 and 70 the point is 60.
    const float gapX = (a.x + a.w + b.x) / 2;
    // If the badges touched or overlapped, the point would lie on a badge and the hit would not
    // test the gap.
    ASSERT_GT(b.x, a.x + a.w);
    const auto hit = window::hitTest(k.items(), {}, gapX, a.centreY());
    EXPECT_EQ(hit.kind, window::Hit::Kind::Drag);
    EXPECT_EQ(hit.object ? hit.object->name : "", "RankScrool.panel");
}

}  // namespace

// The driver's `key`: Tab's focus in the dump, Enter pressing it.
TEST(KeyPaths, TheDriverTabsToTheEnglishChoiceAndEnterChoosesIt) {
    TempDir data;
    const auto run = runDriver("frame 2\nkey Tab\nkey Tab\ndump\nkey Enter\nframe\ndump\n", data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto dumps = run.dumps();
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["focus"], "langEn");
    EXPECT_EQ(dumps[1]["components"]["Language"]["dil"], 1);
    EXPECT_TRUE(dumps[1]["focus"].is_null()) << "the language panel closed under the focus";
}

TEST(KeyPaths, TheDaysTenIsPlayedByKeys) {
    Keys k;
    k.game.click("dailyOpen");
    k.game.frame();
    k.press(KeyAction::SecondAnswer);
    k.game.frame();
    // Found once and kept by reference, so the later checks read the live state after each key.
    auto& daily = *k.game.engine->findComponent<Daily>();
    EXPECT_EQ(daily.state, "answer");
    // Only the count is checked, since the answer given may be right or wrong.
    EXPECT_EQ(daily.answered, 1);
    k.press(KeyAction::StartOrNext);
    // No frame runs between the key and this check: the press itself must change the state.
    EXPECT_EQ(daily.state, "question") << "Enter asks the next question";
    k.press(KeyAction::FirstAnswer);
    k.game.frame();
    EXPECT_EQ(daily.answered, 2);
    k.press(KeyAction::Close);
    EXPECT_FALSE(k.game.object("Daily.card").visible()) << "Escape closes the card";
}
