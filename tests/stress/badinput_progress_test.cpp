// A saved game that holds progress and is damaged in a way that reads: a first-run mark gone or
// mistyped, a pool count larger than its entries, a file that reads but takes no write, a file
// or folder removed while the game runs, a kill between the language choice and its flush.
// Each time the progress stays, the player is told on screen, and nothing is deleted.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "DriverRun.h"
#include "StressSupport.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_close(db);
}

// A game in progress, written by the game itself: Level 3, its score, English and its pool.
void savedGame(const fs::path& dir) {
    auto run = runDriver(
        "store yeni1 1\nstore Health 4\nstore Healthmax 5\nstore skor 42.5\nstore Achievement 420.5\n"
        "store Level 3\nstore max 200.0\nstore min -50.0\nstore dil 1\nrestart\nframe 2\n",
        dir);
    ASSERT_EQ(run.status, 0) << run.stderrText;
}

// The files set aside or copied beside the store.
std::vector<fs::path> keptBeside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir)) {
        const auto name = e.path().filename().string();
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            out.push_back(e.path());
    }
    return out;
}

std::string noticeOf(const nlohmann::json& dump) {
    if (!dump["objects"]["notice"]["visible"].get<bool>()) return {};
    return dump["labels"]["notice.text"]["text"];
}

constexpr const char* kMended = "Part of your saved game was damaged; everything that could be read was kept";

TEST(BadInput, AFirstRunMarkGoneOrMistypedKeepsTheProgressAndSaysSo) {
    const struct {
        const char* what;
        const char* damage;
    } cases[] = {
        {"deleted", "DELETE FROM prefs WHERE key = 'yeni1'"},
        {"renamed by a flipped byte", "UPDATE prefs SET key = 'yeoi1' WHERE key = 'yeni1'"},
        {"a float", "UPDATE prefs SET type = 1, value = 1.0 WHERE key = 'yeni1'"},
        {"a text", "UPDATE prefs SET type = 2, value = '1' WHERE key = 'yeni1'"},
        {"zero", "UPDATE prefs SET value = 0 WHERE key = 'yeni1'"},
    };
    for (const auto& c : cases) {
        TempDir data;
        savedGame(data.path);
        const auto file = data.path / "prefs.sqlite";
        sql(file, c.damage);
        const auto damaged = bytesOf(file);
        auto run = runDriver("frame 3\nframe\ndump\nrestart\nframe 2\ndump\n", data.path);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.stderrText;
        const auto d = run.dumps();
        ASSERT_EQ(d.size(), 2u) << c.what;
        EXPECT_EQ(d[0]["store"]["Level"], 3) << c.what << ": the first run wiped the save";
        EXPECT_EQ(d[0]["store"]["Achievement"], 420.5) << c.what;
        EXPECT_EQ(d[0]["store"]["yeni1"], 1) << c.what;
        EXPECT_FALSE(d[0]["objects"]["Buttons.lang"]["visible"]) << c.what << ": no first run";
        EXPECT_NE(run.stderrText.find("store: \"yeni1\""), std::string::npos) << c.what << run.stderrText;
        EXPECT_EQ(noticeOf(d[0]).rfind(kMended, 0), 0u) << c.what << ": " << noticeOf(d[0]);
        // The file as it was is kept beside, byte for byte.
        const auto kept = keptBeside(data.path);
        ASSERT_EQ(kept.size(), 1u) << c.what;
        EXPECT_EQ(bytesOf(kept[0]), damaged) << c.what;
        EXPECT_NE(noticeOf(d[0]).find(kept[0].filename().string()), std::string::npos) << c.what;
        // Mended once: the next start finds nothing to tell.
        EXPECT_EQ(d[1]["store"]["Level"], 3) << c.what;
        EXPECT_EQ(noticeOf(d[1]), "") << c.what;
        EXPECT_EQ(run.stderrText.find("store:", run.stderrText.find("copy of the saved game") + 30),
                  std::string::npos)
            << c.what << ": " << run.stderrText;
    }
}

TEST(BadInput, AStoreWithNoProgressAndNoFirstRunMarkIsAFirstRun) {
    TempDir data;
    // A first run left before the language choice: lives and a fresh bar, nothing played.
    ASSERT_EQ(runDriver("frame 3\n", data.path).status, 0);
    auto run = runDriver("frame 3\ndump\n", data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto d = run.dumps().at(0);
    EXPECT_TRUE(d["objects"]["Buttons.lang"]["visible"]) << "the first run goes on";
    EXPECT_EQ(noticeOf(d), "");
    EXPECT_TRUE(keptBeside(data.path).empty());
    EXPECT_EQ(run.stderrText, "");
}

// Each row: the pool as saved, then what the game holds after its start.
TEST(BadInput, APoolCountLargerThanItsEntriesKeepsTheEntriesThatAreThere) {
    const struct {
        const char* stored;
        const char* pool;
        std::vector<int> reads;  // empty: the whole bank, in any order
    } cases[] = {
        {"('list', 0, 10), ('list0', 0, 4), ('list1', 0, 5)", "list", {4, 5}},
        {"('list', 0, 4), ('list0', 0, 8), ('list2', 0, 9), ('list3', 1, 2.0)", "list", {8, 9}},
        {"('list', 0, 2147483647), ('list0', 0, 6)", "list", {6}},
        {"('list', 0, 2), ('list0', 0, 3), ('list1', 0, 4), ('listF', 0, 3), ('listF0', 0, 7)", "listF", {7}},
    };
    for (const auto& c : cases) {
        TempDir data;
        savedGame(data.path);
        sql(data.path / "prefs.sqlite", std::string("DELETE FROM prefs WHERE key LIKE 'list%';"
                                                    "INSERT INTO prefs VALUES ") +
                                            c.stored + ";");
        auto run = runDriver("frame 3\ndump\nrestart\nframe\ndump\n", data.path);
        ASSERT_EQ(run.status, 0) << c.stored << ": " << run.stderrText;
        const auto d = run.dumps();
        ASSERT_EQ(d.size(), 2u);
        const auto& st = d[0]["store"];
        ASSERT_EQ(st[c.pool], static_cast<int>(c.reads.size())) << c.stored << "\n" << run.stderrText;
        for (std::size_t k = 0; k < c.reads.size(); ++k)
            EXPECT_EQ(st[c.pool + std::to_string(k)], c.reads[k]) << c.stored << " entry " << k;
        EXPECT_EQ(st["Level"], 3);
        EXPECT_NE(run.stderrText.find(std::string("store: \"") + c.pool + "\""), std::string::npos)
            << run.stderrText;
        EXPECT_EQ(noticeOf(d[0]).rfind(kMended, 0), 0u) << c.stored << ": " << noticeOf(d[0]);
        EXPECT_EQ(d[1]["store"][c.pool], static_cast<int>(c.reads.size())) << "the mend was saved";
        EXPECT_EQ(noticeOf(d[1]), "");
    }
}

// A free-list that leads past the file's end: every row reads, and the first write that needs
// a new page fails with "database disk image is malformed".
void breakFreeList(const fs::path& file) {
    auto bytes = bytesOf(file);
    const unsigned char trunk[] = {0, 0, 0, 99, 0, 0, 0, 1};  // page 99 heads one free page
    for (std::size_t i = 0; i < sizeof trunk; ++i) bytes[32 + i] = static_cast<char>(trunk[i]);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(BadInput, AFileThatReadsButTakesNoWriteIsSetAsideAndPlayGoesOnInANewOne) {
    TempDir data;
    savedGame(data.path);
    const auto file = data.path / "prefs.sqlite";
    breakFreeList(file);
    // A long text needs a page of its own, so its write reaches the broken free-list.
    const std::string note(6000, 'n');
    auto run = runDriver(
        "frame 2\nstore note \"" + note + "\"\nframe 2\ndump\nstore marker 55\nrestart\nframe 2\ndump\n",
        data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NE(run.stderrText.find("could not be written (database disk image is malformed)"),
              std::string::npos)
        << run.stderrText;
    const auto kept = keptBeside(data.path);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(noticeOf(d[0]).find("The save file could no longer be written; it was kept as " +
                                  kept[0].filename().string()),
              std::string::npos)
        << noticeOf(d[0]);
    // The next start reads the new file: everything, the note and the play after it.
    EXPECT_EQ(d[1]["store"]["Level"], 3);
    EXPECT_EQ(d[1]["store"]["Achievement"], 420.5);
    EXPECT_EQ(d[1]["store"]["marker"], 55);
    EXPECT_EQ(d[1]["store"]["note"], note);
    EXPECT_EQ(noticeOf(d[1]), "");
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
}

std::vector<std::string> gameOn(const fs::path& dir) {
    return {QUIZ_BINARY, "--headless",          "--data-dir", dir.string(),
            "--clock",   "2026-12-23 15:00:00", "--script",   "-"};
}

// The file deleted, or its whole folder, while the game runs: nothing is written to a file no
// path leads to; the game writes what it holds to a new file and says so.
TEST(BadInput, AStoreFileOrFolderRemovedMidGameIsWrittenAgainFromMemory) {
    for (const bool wholeFolder : {false, true}) {
        TempDir data, io;
        savedGame(data.path);
        {
            stress::Child game(gameOn(data.path), io.path / "err");
            ASSERT_TRUE(game.started());
            ASSERT_TRUE(game.send("frame 2\ndump\n") && game.waitForLines(1));
            if (wholeFolder) {
                fs::remove_all(data.path);
            } else {
                for (const char* f : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"})
                    fs::remove(data.path / f);
            }
            ASSERT_TRUE(game.send("store marker 61\nframe\ndump\n") && game.waitForLines(2));
            const auto d = game.lines().at(1);
            EXPECT_EQ(noticeOf(d),
                      "The save file was removed while the game was open; your progress was written again.")
                << wholeFolder;
            game.closeInput();
            game.reap();
        }
        auto after = runDriver("dump\n", data.path);
        ASSERT_EQ(after.status, 0) << after.stderrText;
        EXPECT_EQ(after.dumps().at(0)["store"]["marker"], 61) << wholeFolder;
        EXPECT_EQ(after.dumps().at(0)["store"]["Level"], 3) << wholeFolder;
    }
}

// The folder removed while the game runs and a second copy started on the one made anew: the
// first writes nothing into the second's file, and says its progress cannot be saved.
TEST(BadInput, AFolderRemovedAndTakenByASecondCopyIsNotMixedWith) {
    TempDir data, io;
    savedGame(data.path);
    stress::Child first(gameOn(data.path), io.path / "first.err");
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(first.send("frame 2\ndump\n") && first.waitForLines(1));
    fs::remove_all(data.path);
    stress::Child second(gameOn(data.path), io.path / "second.err");
    ASSERT_TRUE(second.send("store marker 2\ndump\n") && second.waitForLines(1));
    ASSERT_TRUE(first.send("store marker 1\nframe\ndump\n") && first.waitForLines(2));
    const auto said = noticeOf(first.lines().at(1));
    EXPECT_EQ(said.rfind("Progress cannot be saved right now.", 0), 0u) << said;
    first.kill();
    std::ifstream err(io.path / "first.err");
    const std::string log(std::istreambuf_iterator<char>(err), {});
    EXPECT_NE(log.find("another copy of the game uses it now"), std::string::npos) << log;
    second.closeInput();
    second.reap();
    auto after = runDriver("dump\n", data.path);
    ASSERT_EQ(after.status, 0) << after.stderrText;
    EXPECT_EQ(after.dumps().at(0)["store"]["marker"], 2);
    EXPECT_FALSE(after.dumps().at(0)["store"].contains("Level"))
        << "the first copy wrote into the second's file";
}

// Killed right after the language choice, before that frame's end: the first run is over only
// with the language it was ended on.
TEST(BadInput, AKillJustAfterTheLanguageChoiceLeavesTheChoiceWithTheFirstRunsEnd) {
    TempDir data, io;
    {
        stress::Child game(gameOn(data.path), io.path / "err");
        ASSERT_TRUE(game.send("frame 3\nclick langEn\ndump\n") && game.waitForLines(1));
        game.kill();
    }
    std::vector<std::string> problems;
    const auto saved = stress::fromFile(data.path / "prefs.sqlite", problems);
    EXPECT_TRUE(problems.empty()) << stress::joined(problems);
    EXPECT_EQ(stress::intAt(saved, "yeni1"), 1);
    EXPECT_EQ(stress::intAt(saved, "dil"), 1) << "the first run ended on Turkish after English was chosen";
    EXPECT_EQ(stress::intAt(saved, "list"), stress::kEnglishQuestions);
}

}  // namespace
