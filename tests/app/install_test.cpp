// The installed game: its files where a desktop finds them, and its assets found from any folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DriverRun.h"

namespace {

TEST(Install, PutsTheGameItsAssetsADesktopEntryAndTheIconUnderThePrefix) {
    TempDir prefix, data, elsewhere;
    const auto build = std::filesystem::path(QUIZ_BINARY).parent_path();
    const std::string install =
        "cmake --install \"" + build.string() + "\" --prefix \"" + prefix.path.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* file :
         {"bin/iki-cevap", "share/iki-cevap/fonts/DejaVuSans.ttf", "share/applications/iki-cevap.desktop",
          "share/icons/hicolor/256x256/apps/iki-cevap.png"}) {
        EXPECT_TRUE(std::filesystem::exists(prefix.path / file)) << file;
    }
    // The fonts cut to the game's characters, as the build tree's window draws with.
    EXPECT_EQ(
        std::filesystem::file_size(prefix.path / "share/iki-cevap/fonts/DejaVuSans-Bold.ttf"),
        std::filesystem::file_size(std::filesystem::path(QUIZ_ASSETS_DIR) / "fonts/DejaVuSans-Bold.ttf"));
    std::ifstream desktop(prefix.path / "share/applications/iki-cevap.desktop");
    const std::string entry{std::istreambuf_iterator<char>(desktop), {}};
    EXPECT_NE(entry.find("Name=\u0130ki Cevap"), std::string::npos);
    EXPECT_NE(entry.find("Exec=iki-cevap"), std::string::npos);

    // Started from another folder, with the build tree's assets out of reach, it draws its texts.
    const auto shot = elsewhere.path / "shot.png";
    const std::string run = "cd \"" + elsewhere.path.string() + "\" && SDL_VIDEODRIVER=offscreen \"" +
                            (prefix.path / "bin/iki-cevap").string() + "\" --headless --data-dir \"" +
                            data.path.string() +
                            "\" --script - --screenshot shot.png < /dev/null 2> err.txt > /dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::ifstream err(elsewhere.path / "err.txt");
    const std::string errors{std::istreambuf_iterator<char>(err), {}};
    EXPECT_EQ(errors.find("cannot"), std::string::npos) << errors;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
