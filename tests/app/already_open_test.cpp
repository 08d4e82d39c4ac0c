// A second copy on the same save tells the player, in the language of that save, that the game
// is already open (both languages when the save cannot be read).
#include <gtest/gtest.h>

#include "DriverRun.h"
#include "app/AlreadyOpen.h"

TEST(AlreadyOpen, TheNoticeSpeaksTheSavedGamesLanguage) {
    TempDir data;
    AppOptions options;
    options.dataDir = data.path.string();
    const auto none = alreadyOpenNotice(options);
    EXPECT_NE(none.text.find("zaten a\u00e7\u0131k"), std::string::npos) << none.text;
    EXPECT_NE(none.text.find("already open"), std::string::npos) << none.text;

    // The first copy holds the save while it runs; its language is read without touching it.
    ASSERT_EQ(runDriver("frame\nclick langEn\nframe 2\n", data.path).status, 0);
    const auto en = alreadyOpenNotice(options);
    EXPECT_EQ(en.text.find("zaten"), std::string::npos) << en.text;
    EXPECT_NE(en.text.find("already open"), std::string::npos) << en.text;
    EXPECT_EQ(en.button, "OK");
    ASSERT_EQ(runDriver("frame\nclick mainTr\nframe 2\n", data.path).status, 0);
    EXPECT_EQ(alreadyOpenNotice(options).button, "Tamam");
}
