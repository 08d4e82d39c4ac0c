// The game's frame allocates nothing while the player only looks: its components, its flush and
// the window's pass over it (the draw items, the ads on screen, the picture's fingerprint), on
// views where nothing happens, where the lives clock re-arms or counts down once a second, and
// after an answer, and the countdown's frames with their drawing. Counted with this program's own
// operator new, so a text built or a list grown per frame shows here.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CountedNew.h"
#include "GameHarness.h"
#include "game/SavedValueCheck.h"
#include "progress/Score.h"
#include "quiz/Soru.h"
#include "view/DrawList.h"
#include "view/ScreenAds.h"

using counted_new::allocations;
using counted_new::counting;

namespace {

struct NoFonts final : draw::TextMeasure {
    bool quickFigures = false;  // as the window's painter, which composes lines of figures
    int width(std::string_view line, draw::Font, int px) override {
        return static_cast<int>(line.size()) * px / 2;
    }
    int lineSkip(draw::Font, int px) override { return px + 4; }
    bool quickToMeasure(std::string_view line, draw::Font, int) override {
        return quickFigures && line.find_first_not_of("0123456789.,") == std::string_view::npos;
    }
};

// The window's pass after a frame, as Window.cpp makes it.
struct WindowPass {
    window::Looks looks;
    std::vector<window::DrawItem> items;
    std::vector<window::ScreenAd> ads;
    NoFonts fonts;
    draw::DrawList picture{fonts};
    std::uint64_t signature = 0;
    bool countDrawing = false;  // the countdown's frames count their drawing too

    void run(GameHarness& game) {
        window::drawList(game.engine->root(), looks, items);
        window::screenAdsOf(game.ads.get(), ads);
        const std::uint64_t now = picture.signature(items, ads, {});
        if (now != signature) {
            // A changed picture is drawn, which may fit a text it has not seen (the countdown's
            // next second): drawing is not what this counts, but on the countdown's frames.
            const bool was = counting.exchange(countDrawing && counting);
            picture.build(items, ads, {});
            counting = was;
        }
        signature = now;
    }
};

enum class View { Start, LivesCounting, WrongResult, Countdown, FirstCountdownQuickFigures };

struct Case {
    const char* name;
    View view;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class IdleFrame : public testing::TestWithParam<Case> {};

TEST_P(IdleFrame, AllocatesNothing) {
    auto store = GameHarness::returningPlayer();
    if (GetParam().view == View::LivesCounting) store->setInt("Health", 3);
    GameHarness game({}, "2026-12-23 15:00:00", std::move(store));
    game.load();
    WindowPass pass;
    auto frames = [&](int n) {
        for (int k = 0; k < n; ++k) {
            game.frame();
            pass.run(game);
        }
    };
    frames(120);
    if (GetParam().view == View::WrongResult) {
        ASSERT_TRUE(game.click("Buttons.baslaButton"));
        frames(30);
        ASSERT_TRUE(game.click(game.get<Soru>().sahih ? "Buttons.fa" : "Buttons.tr"));
        frames(180);  // past the lit answer and the pop-up
    }
    if (GetParam().view == View::Countdown) {
        // One whole countdown first, run out: its tenths are the ones the next question shows,
        // and their fits are kept. Then the next question's countdown, drawing included.
        ASSERT_TRUE(game.click("Buttons.baslaButton"));
        frames(26 * 60);
        ASSERT_TRUE(game.click("Buttons.yeniSoruButton"));
        frames(30);
        pass.countDrawing = true;
    }
    if (GetParam().view == View::FirstCountdownQuickFigures) {
        // The first countdown, its tenths never seen: a measure quick for figures keeps no fits.
        pass.fonts.quickFigures = true;
        ASSERT_TRUE(game.click("Buttons.baslaButton"));
        frames(30);
        pass.countDrawing = true;
    }

    // Two and a half seconds: the lives clock re-arms twice, or its countdown ticks twice, or the
    // question's countdown shows 25 tenths.
    allocations = 0;
    counting = true;
    frames(150);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(Views, IdleFrame,
                         testing::Values(Case{"start_view_full_lives", View::Start},
                                         Case{"start_view_lives_counting", View::LivesCounting},
                                         Case{"result_view_after_a_wrong_answer", View::WrongResult},
                                         Case{"question_countdown_drawn", View::Countdown},
                                         Case{"first_countdown_drawn_with_quick_figures",
                                              View::FirstCountdownQuickFigures}),
                         [](const auto& info) { return std::string(info.param.name); });

// A saved game read through the store's load check, as the window's and the page's are.
struct SavedGame final : platform::StorageBackend {
    std::map<std::string, platform::StoredValue> values;
    std::map<std::string, platform::StoredValue> loadAll() override { return values; }
    bool write(const std::vector<platform::StoreChange>&, bool) override { return true; }
    std::string lastError() const override { return {}; }
};

// A player at level 2000 whose save holds level 1's bar (its own ends lost, or a level written
// without them): the score of 0 sat on the bar's bottom, so every frame dropped a level and drew
// the start view anew. Read with the level's own bottom, the still start view draws nothing.
TEST(IdleFrame, AHighLevelWithTheFirstLevelsBarDrawsNothingWhileThePlayerLooks) {
    auto saved = std::make_unique<SavedGame>();
    const std::string now = "2026-12-23 15:00:00";
    saved->values = {
        {"yeni1", platform::StoredValue::ofInt(1)},
        {"dil", platform::StoredValue::ofInt(1)},
        {"Level", platform::StoredValue::ofInt(2000)},
        {"Health", platform::StoredValue::ofInt(2000)},
        {"Healthmax", platform::StoredValue::ofInt(2000)},
        {"min", platform::StoredValue::ofFloat(0)},
        {"max", platform::StoredValue::ofFloat(100)},
        {"fT", platform::StoredValue::ofText(now)},
        {"eT", platform::StoredValue::ofText(platform::DateTime::parse(now)->addSeconds(60).text())}};
    std::string said;
    auto store = std::make_unique<platform::PreferenceStore>(
        std::move(saved), [&said](auto& values) { checkSavedValues(values, said); });
    GameHarness game({}, now, std::move(store));
    game.load();
    WindowPass pass;
    game.frame(30);
    pass.run(game);

    // Ten seconds of looking at the start view, at the window's quickest pace.
    int drawn = 0;
    for (int k = 0; k < 600; ++k) {
        const std::uint64_t before = pass.signature;
        game.frame();
        pass.run(game);
        if (pass.signature != before) ++drawn;
    }
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(game.get<Score>().level, 2000);
    EXPECT_NE(said.find("\"min\""), std::string::npos) << said;
}

}  // namespace
