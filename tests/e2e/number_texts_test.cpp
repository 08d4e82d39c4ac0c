// Numbers on screen as the player's language writes them, whatever the device's locale: a
// decimal comma and "%72" in Turkish, a point and "72%" in English; the dump keeps numbers.
#include <gtest/gtest.h>

#include <string>

#include "DriverRun.h"

namespace {

TEST(NumberTextsGame, EachLanguageWritesItsOwnNumbersAndTheDumpKeepsNumbers) {
    TempDir data;
    // A Turkish question, then the same view in English a moment later, under an English locale.
    auto run = runDriver(
        "frame\nclick langTr\nframe 70\nclick Buttons.baslaButton\nframe 30\ndump\n"
        "click mainEn\nframe\ndump\n",
        data.path, "--clock \"2026-12-23 15:00:00\" --seed 1", "LC_ALL=C.UTF-8");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 2u);
    const auto& tr = dumps[0];
    EXPECT_EQ(tr["labels"]["Timer.timerT"]["text"], "24,5");
    EXPECT_EQ(tr["labels"]["Score.skorT"]["text"], "0,0");
    EXPECT_TRUE(tr["components"]["Timer"]["currentTime"].is_number_float());
    EXPECT_TRUE(tr["store"]["skor"].is_number());
    const auto& en = dumps[1];
    EXPECT_EQ(en["labels"]["Timer.timerT"]["text"], "24.5");
    EXPECT_EQ(en["labels"]["Score.skorT"]["text"], "0.0")
        << "a label whose value stood still is written again";
}

}  // namespace
