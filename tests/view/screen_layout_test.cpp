// Turning the screen: the wide layout and back keep every state of the game, and every object
// goes back where it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "GameHarness.h"
#include "game/ScreenLayout.h"
#include "quiz/Soru.h"
#include "quiz/Timer.h"
#include "view/Input.h"

namespace {

// Copies the rectangle of each object, hidden ones too, under its name. Where two objects share a
// name, the one visited last is kept.
void rects(const platform::GameObject& o, std::map<std::string, platform::RectTransform>& out) {
    out[o.name] = o.rect;
    for (const auto& c : o.children()) rects(*c, out);
}

TEST(ScreenLayout, TurningTheScreenMidQuestionKeepsTheGameAndPutsEverythingBack) {
    GameHarness game({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
    game.load();
    game.frame(2);
    ASSERT_TRUE(game.click("Buttons.baslaButton"));
    game.frame(60);
    std::map<std::string, platform::RectTransform> tall;
    // Taken before the first turn, as the state that the way back must restore.
    rects(game.engine->root(), tall);
    const auto question = game.widget<platform::Label>("Soru.hadisT").text;
    const int index = game.get<Soru>().index;

    EXPECT_TRUE(wideScreen(844, 390));
    EXPECT_FALSE(wideScreen(390, 844));
    useLayout(*game.engine, true);
    game.frame(30);
    EXPECT_TRUE(game.object("Canvas").findComponent<ScreenLayout>()->wide);
    EXPECT_EQ(game.widget<platform::Label>("Soru.hadisT").text, question);
    EXPECT_EQ(game.get<Soru>().index, index);
    EXPECT_TRUE(game.object("Buttons.timer").visible()) << "the countdown runs on";
    // The question beside the answers.
    const auto q = window::boxOf(game.object("Soru.hadisT")), a = window::boxOf(game.object("Buttons.fa"));
    // The question's right edge is at or before the answer's left edge, so the two stand side by
    // side.
    EXPECT_LE(q.x + q.w, a.x);
    // A press where the wide layout put an answer answers it.
    const auto before = game.get<Timer>().currentTime;
    // Only the hit is looked up and nothing is clicked, so the question stays unanswered for the
    // turn back.
    const auto hit = window::hitTest(window::drawList(game.engine->root()), {}, a.centreX(), a.centreY());
    EXPECT_EQ(hit.object, &game.object("Buttons.fa")) << (hit.object ? hit.object->name : "nothing");
    EXPECT_GT(before, 0);

    useLayout(*game.engine, false);
    std::map<std::string, platform::RectTransform> back;
    // No frame runs after the turn back, so the layout change itself must have restored the
    // rectangles.
    rects(game.engine->root(), back);
    for (const auto& [name, r] : tall) {
        if (name == "Verdict.pop" || name == "RankScrool.panel") continue;  // moved by their components
        const auto& b = back[name];
        // Compared exactly, without a tolerance, so even a small rounding drift from moving an
        // object there and back would fail.
        EXPECT_TRUE(r.x == b.x && r.y == b.y && r.width == b.width && r.height == b.height) << name;
    }
    EXPECT_EQ(game.widget<platform::Label>("Soru.hadisT").text, question);
}

}  // namespace
