// Where a click and a key go on the laid-out scene: the topmost interactable button under the
// pointer, never a hidden or covered one.
#include <gtest/gtest.h>

#include "DriverRun.h"
#include "GameHarness.h"
#include "view/Input.h"

namespace {

using window::Hit;

struct Screen {
    GameHarness game;
    explicit Screen(bool firstRun = false)
        : game({}, "2026-12-23 15:00:00", firstRun ? nullptr : GameHarness::returningPlayer()) {
        game.load();
        game.frame(2);
    }
    std::vector<window::DrawItem> items() { return window::drawList(game.engine->root()); }
    window::Box box(const std::string& name) { return window::boxOf(game.object(name)); }
    // What a press at the centre of the named object reaches.
    Hit at(const std::string& name, const std::vector<window::ScreenAd>& ads = {}) {
        const auto b = box(name);
        return window::hitTest(items(), ads, b.centreX(), b.centreY());
    }
    std::string nameOf(const Hit& h) { return h.object ? h.object->name : ""; }
    Hit key(window::KeyAction a, const std::vector<window::ScreenAd>& ads = {}) {
        return window::keyTarget(items(), ads, a);
    }
};

TEST(WindowInput, StartViewTakesOnlyTheStartButton) {
    Screen s;
    EXPECT_EQ(s.at("Buttons.baslaButton").kind, Hit::Kind::Button);
    EXPECT_EQ(s.nameOf(s.at("Buttons.baslaButton")), "Buttons.baslaButton");
    // The answer buttons are under the start card (the day's ten's button sits over the first
    // one, the start button over the second).
    EXPECT_EQ(s.nameOf(s.at("Buttons.fa")), "dailyOpen");
    EXPECT_EQ(s.nameOf(s.at("Buttons.tr")), "Buttons.baslaButton");
    // The hidden new-question button never gets a click, even where it would sit.
    EXPECT_NE(s.nameOf(s.at("Buttons.yeniSoruButton")), "Buttons.yeniSoruButton");
    // Open background: nothing.
    EXPECT_EQ(window::hitTest(s.items(), {}, 202, 664).kind, Hit::Kind::None);
}

TEST(WindowInput, QuestionViewTakesEachAnswerWhereTheLayoutPutsIt) {
    Screen s;
    ASSERT_TRUE(s.game.click("Buttons.baslaButton"));
    s.game.frame();
    EXPECT_EQ(s.nameOf(s.at("Buttons.fa")), "Buttons.fa");
    EXPECT_EQ(s.nameOf(s.at("Buttons.tr")), "Buttons.tr");
    // Both answers are big enough for a thumb.
    EXPECT_GE(s.box("Buttons.fa").h, 48);
    EXPECT_GE(s.box("Buttons.tr").h, 48);
    // A press on the answer's caption is a press on the answer.
    const auto cap = s.box("Soru.iCevapT");
    EXPECT_EQ(s.nameOf(window::hitTest(s.items(), {}, cap.x + 30, cap.centreY())), "Buttons.fa");
}

TEST(WindowInput, LanguagePanelIsModalOnTheFirstRun) {
    Screen s(true);
    ASSERT_TRUE(s.game.object("Buttons.lang").visible());
    EXPECT_EQ(s.nameOf(s.at("langTr")), "langTr");
    EXPECT_EQ(s.nameOf(s.at("langEn")), "langEn");
    for (const char* behind : {"mainTr", "mainEn", "reset", "ranksOpen", "Buttons.baslaButton"}) {
        EXPECT_EQ(s.at(behind).kind, Hit::Kind::Blocked) << behind;
    }
    EXPECT_EQ(window::hitTest(s.items(), {}, 5, 5).kind, Hit::Kind::Blocked);
    EXPECT_EQ(s.key(window::KeyAction::StartOrNext).kind, Hit::Kind::None);
}

TEST(WindowInput, KeysMapToTheirActions) {
    using window::Key;
    using window::KeyAction;
    const std::pair<Key, std::optional<KeyAction>> table[] = {
        {Key::Num1, KeyAction::FirstAnswer},
        {Key::Left, KeyAction::FirstAnswer},
        {Key::Num2, KeyAction::SecondAnswer},
        {Key::Right, KeyAction::SecondAnswer},
        {Key::Return, KeyAction::StartOrNext},
        {Key::Space, KeyAction::StartOrNext},
        {Key::Escape, KeyAction::Close},
        {Key::M, KeyAction::Sound},
        {Key::S, KeyAction::Stats},
        {Key::Other, std::nullopt},
    };
    for (auto [key, action] : table) EXPECT_EQ(window::keyAction(key), action) << static_cast<int>(key);
}

TEST(WindowInput, KeysReachOnlyTheButtonOnShow) {
    Screen s;
    using window::KeyAction;
    EXPECT_EQ(s.nameOf(s.key(KeyAction::StartOrNext)), "Buttons.baslaButton");
    EXPECT_EQ(s.key(KeyAction::FirstAnswer).kind, Hit::Kind::None);  // under the start card
    EXPECT_EQ(s.key(KeyAction::Close).kind, Hit::Kind::None);

    ASSERT_TRUE(s.game.click("Buttons.baslaButton"));
    s.game.frame();
    EXPECT_EQ(s.nameOf(s.key(KeyAction::FirstAnswer)), "Buttons.fa");
    EXPECT_EQ(s.nameOf(s.key(KeyAction::SecondAnswer)), "Buttons.tr");
    EXPECT_EQ(s.key(KeyAction::StartOrNext).kind, Hit::Kind::None);  // both hidden mid-question

    s.game.click("Buttons.fa");
    s.game.frame();
    ASSERT_TRUE(s.game.object("Buttons.panel").visible());
    EXPECT_EQ(s.nameOf(s.key(KeyAction::StartOrNext)), "Buttons.yeniSoruButton");
}

TEST(WindowInput, EscapeClosesTheLevelPanelAndTheCarousel) {
    Screen s;
    s.game.object("Buttons.levelUp").shown = true;
    EXPECT_EQ(s.nameOf(s.key(window::KeyAction::Close)), "Buttons.closeLevel");
    // Nothing behind the level panel takes a click.
    EXPECT_EQ(s.at("Buttons.baslaButton").kind, Hit::Kind::Blocked);
    s.game.object("Buttons.levelUp").shown = false;

    ASSERT_TRUE(s.game.click("ranksOpen"));
    EXPECT_EQ(s.nameOf(s.key(window::KeyAction::Close)), "ranksClose");
    // The strip is dragged wherever a badge is under the finger.
    const auto badge = s.box("RankScrool.image[0]");
    const Hit h = window::hitTest(s.items(), {}, badge.centreX(), badge.centreY());
    EXPECT_EQ(h.kind, Hit::Kind::Drag);
    EXPECT_EQ(s.nameOf(h), "RankScrool.panel");
}

TEST(WindowInput, MMutesAndSOpensAndClosesTheStatistics) {
    Screen s;
    using window::KeyAction;
    EXPECT_EQ(s.nameOf(s.key(KeyAction::Sound)), "soundToggle");
    EXPECT_EQ(s.nameOf(s.key(KeyAction::Stats)), "statsOpen");
    ASSERT_TRUE(s.game.click("statsOpen"));
    EXPECT_EQ(s.nameOf(s.key(KeyAction::Stats)), "statsClose");
    EXPECT_EQ(s.nameOf(s.key(KeyAction::Close)), "statsClose");
    // The card is modal: the main view behind it takes no click.
    EXPECT_EQ(s.at("Buttons.baslaButton").kind, Hit::Kind::Blocked);
}

TEST(WindowInput, AdsOnTopTakeTheirClicks) {
    Screen s;
    window::ScreenAd banner;
    banner.kind = window::ScreenAd::Kind::Banner;
    banner.box = window::Box{42.5f, 670, 320, 50};
    EXPECT_EQ(window::hitTest(s.items(), {banner}, 200, 690).kind, Hit::Kind::Blocked);
    EXPECT_EQ(s.nameOf(s.at("Buttons.baslaButton", {banner})), "Buttons.baslaButton");

    window::ScreenAd video;
    video.kind = window::ScreenAd::Kind::RewardedVideo;
    video.box = window::Box{0, 0, 405, 720};
    EXPECT_EQ(s.at("Buttons.baslaButton", {banner, video}).kind, Hit::Kind::Blocked);
    const auto close = window::adCloseBox(video);
    EXPECT_GE(close.w, 44);
    EXPECT_EQ(window::hitTest(s.items(), {banner, video}, close.centreX(), close.centreY()).kind,
              Hit::Kind::AdClose);
    EXPECT_EQ(s.key(window::KeyAction::Close, {banner, video}).kind, Hit::Kind::AdClose);
    EXPECT_EQ(s.key(window::KeyAction::StartOrNext, {banner, video}).kind, Hit::Kind::None);
}

TEST(WindowInput, ControlsFitTheCanvasAndAThumb) {
    Screen s;
    for (const char* name :
         {"Buttons.baslaButton", "Buttons.fa", "Buttons.tr", "mainTr", "mainEn", "reset", "ranksOpen",
          "Buttons.yeniSoruButton", "Buttons.closeLevel", "Buttons.rewardButton", "ranksClose", "langTr",
          "langEn", "RewardedVideo.upButton"}) {
        const auto b = s.box(name);
        EXPECT_GE(b.h, 48) << name;
        EXPECT_GE(b.x, 0) << name;
        EXPECT_LE(b.x + b.w, look::kCanvasWidth) << name;
        EXPECT_GE(b.y, 0) << name;
        EXPECT_LE(b.y + b.h, look::kCanvasHeight - 50) << name << " reaches into the banner";
    }
}

}  // namespace

// A click by name (the headless driver's) obeys the window's rule: what a press at the button's
// centre would not reach is covered.
TEST(WindowInput, AClickByNameIsIgnoredWhereAPressWouldBe) {
    enum class View { FirstRun, Start, Lit, Result };
    struct Row {
        View view;
        const char* button;
        const char* why;  // null: the click lands
    };
    const Row table[] = {
        {View::FirstRun, "langEn", nullptr},
        {View::FirstRun, "mainEn", "covered"},  // behind the modal language panel
        {View::FirstRun, "Buttons.baslaButton", "covered"},
        {View::Start, "Buttons.baslaButton", nullptr},
        {View::Start, "Buttons.fa", "covered"},  // under the start card
        {View::Start, "Buttons.yeniSoruButton", "hidden"},
        {View::Lit, "Buttons.yeniSoruButton", nullptr},  // the lit answer lets presses through
        {View::Result, "Buttons.yeniSoruButton", nullptr},
        {View::Result, "Buttons.fa", "covered"},  // a second answer from the result view
        {View::Result, "mainTr", nullptr},
    };
    for (const auto& row : table) {
        Screen s(row.view == View::FirstRun);
        window::useLayoutForHits(*s.game.engine);
        if (row.view == View::Lit) {
            ASSERT_TRUE(s.game.click("Buttons.baslaButton"));
            s.game.frame();
            ASSERT_TRUE(s.game.click("Buttons.tr"));
            s.game.frame();
            ASSERT_TRUE(s.game.object("Verdict.flashRight").visible() ||
                        s.game.object("Verdict.flashWrong").visible());
        }
        if (row.view == View::Result) {
            ASSERT_TRUE(s.game.click("Buttons.baslaButton"));
            s.game.frame();
            ASSERT_TRUE(s.game.click("Buttons.fa"));
            s.game.frame(60);  // past the flash over the chosen answer
            ASSERT_TRUE(s.game.object("Buttons.panel").visible());
        }
        const char* why = s.game.engine->unreachable(s.game.object(row.button));
        EXPECT_STREQ(why, row.why) << row.button;
    }

    // The driver prints what it ignored and runs nothing.
    TempDir data;
    const auto run = runDriver("frame 2\nclick mainEn\ndump\n", data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0], nlohmann::json::parse(R"({"ignored":"mainEn","why":"covered"})"));
    EXPECT_EQ(run.dumps().at(0)["components"]["Language"]["dil"], 0) << "English was not chosen";
}
