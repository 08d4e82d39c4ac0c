// Progress that cannot be saved is told in plain words, can be closed, and comes back only when
// the situation changes; the notice leaves the lives, the video offer and the rank badge in sight.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "game/ScreenLayout.h"
#include "view/Input.h"

namespace {

struct FailingBackend : platform::StorageBackend {
    bool* failing;
    explicit FailingBackend(bool* f) : failing(f) {}
    std::map<std::string, platform::StoredValue> loadAll() override { return {}; }
    bool write(const std::vector<platform::StoreChange>&, bool) override { return !*failing; }
    std::string lastError() const override { return "unable to open database file"; }
};

TEST(SaveNotice, APlainNoticeThatClosesAndComesBackWhenSavingFailsAnew) {
    bool failing = true;
    GameHarness game({}, "2026-12-23 15:00:00",
                     std::make_unique<platform::PreferenceStore>(std::make_unique<FailingBackend>(&failing)));
    game.load();
    game.frame(2);
    auto& notice = game.object("notice");
    const std::string said = game.widget<platform::Label>("notice.text").text;
    ASSERT_TRUE(notice.visible());
    EXPECT_EQ(said.find("unable"), std::string::npos) << "the library's words stay in the log: " << said;
    EXPECT_NE(said.find("kaydedilemiyor"), std::string::npos) << said;

    for (const bool wide : {false, true}) {
        useLayout(*game.engine, wide);
        for (const char* name :
             {"dateHealth.healthT", "dateHealth.eksi", "RewardedVideo.upButton", "ranksOpen"}) {
            const auto a = window::boxOf(notice), b = window::boxOf(game.object(name));
            EXPECT_TRUE(a.y >= b.y + b.h || b.y >= a.y + a.h || a.x >= b.x + b.w || b.x >= a.x + a.w)
                << "the notice covers " << name << (wide ? " on a wide screen" : "");
        }
        // Its words and its close inside it.
        for (const char* part : {"notice.text", "notice.close"}) {
            const auto a = window::boxOf(notice), b = window::boxOf(game.object(part));
            EXPECT_TRUE(b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h)
                << part << (wide ? " on a wide screen" : "");
        }
    }
    useLayout(*game.engine, false);

    ASSERT_TRUE(game.click("notice.close"));
    game.frame(30);
    EXPECT_FALSE(notice.visible()) << "closed while the same failure lasts";

    failing = false;
    game.store().setInt("probe", 1);
    game.frame(2);
    EXPECT_FALSE(notice.visible()) << "saving works again";
    failing = true;
    game.store().setInt("probe", 2);
    game.frame(2);
    EXPECT_TRUE(notice.visible()) << "a new failure is told again";
}

}  // namespace
