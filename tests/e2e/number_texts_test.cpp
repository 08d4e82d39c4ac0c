// The game binary under a Turkish locale: the screen's "0.0" texts carry its decimal comma, while
// the dump's numbers stay numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DriverRun.h"

namespace {

TEST(NumberTextsGame, AScreenUnderATurkishLocaleShowsADecimalCommaAndTheDumpKeepsNumbers) {
    // The locale is built from the machine's own definitions into a folder of the test's.
    TempDir locales;
    const std::string build =
        "localedef -i tr_TR -f UTF-8 \"" + (locales.path / "tr_TR.UTF-8").string() + "\" >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0) GTEST_SKIP() << "localedef cannot build tr_TR here";

    TempDir data;
    auto run = runDriver("frame\nclick langEn\nframe 70\nclick Buttons.baslaButton\nframe 30\ndump\n",
                         data.path, "--clock \"2026-12-23 15:00:00\" --seed 1",
                         "LOCPATH=\"" + locales.path.string() + "\" LC_ALL=tr_TR.UTF-8");
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto dumps = run.dumps();
    ASSERT_EQ(dumps.size(), 1u);
    const auto& d = dumps[0];
    EXPECT_EQ(d["labels"]["Timer.timerT"]["text"], "24,5");
    EXPECT_EQ(d["labels"]["Score.skorT"]["text"], "0,0");
    EXPECT_TRUE(d["components"]["Timer"]["currentTime"].is_number_float());
    EXPECT_TRUE(d["store"]["skor"].is_number());
}

}  // namespace
