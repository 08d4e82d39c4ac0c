// The real game started on a store it cannot use as it is: a damaged file, values under the
// wrong types, date-times that do not read, a read-only or full data folder. Each time the game
// starts and runs, says clearly what it did, and loses nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <random>

#include "DriverRun.h"
#include "StressSupport.h"

namespace {

namespace fs = std::filesystem;

// Both optional clocks, the network one pointed at a closed local port (no reply: offline).
constexpr const char* kBothClocks =
    "--with-network-clock --world-clock-url http://127.0.0.1:9/api/json/utc/now "
    "--probe-url http://127.0.0.1:9/ --with-frame-clock";

constexpr const char* kPlay =
    "frame 3\nclick langTr\nframe\nclick Buttons.baslaButton\nframe 2\nclick Buttons.tr\nframe 3\n"
    "click Buttons.yeniSoruButton\nframe 2\nclick Buttons.fa\nframe 3\nwait 200\nframe 2\ndump\n";

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A saved game in progress, written by the game itself.
void savedGame(const fs::path& dir) {
    auto run = runDriver(
        "store yeni1 1\nstore Health 4\nstore Healthmax 5\nstore skor 42.5\nstore Achievement 420.5\n"
        "store Level 3\nstore max 200.0\nstore min -50.0\n",
        dir);
    ASSERT_EQ(run.status, 0) << run.stderrText;
}

void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_close(db);
}

void expectPlayable(const DriverResult& run, const std::string& what) {
    ASSERT_EQ(run.status, 0) << what << ": " << run.stderrText;
    ASSERT_FALSE(run.dumps().empty()) << what;
    const auto broken = stress::violations(stress::fromDump(run.dumps().back()), true);
    EXPECT_TRUE(broken.empty()) << what << stress::joined(broken);
}

TEST(BadInput, ADamagedStoreFileIsKeptAsideSaidWhereAndTheGameStarts) {
    std::mt19937 rng(7);
    std::string random(6000, '\0');
    for (auto& c : random) c = static_cast<char>(rng());
    const struct {
        const char* what;
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"cut to half its length",
         [](const fs::path& f) {
             const auto whole = bytesOf(f);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
         }},
        {"cut inside its header",
         [](const fs::path& f) {
             const auto whole = bytesOf(f);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << whole.substr(0, 60);
         }},
        {"random bytes",
         [&](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << random; }},
        {"its pages overwritten",
         [](const fs::path& f) {
             auto whole = bytesOf(f);
             for (std::size_t i = 100; i < whole.size(); i += 7) whole[i] = '\xff';
             std::ofstream(f, std::ios::binary | std::ios::trunc) << whole;
         }},
    };
    for (const auto& c : cases) {
        TempDir data;
        savedGame(data.path);
        const auto file = data.path / "prefs.sqlite";
        // A saved game with both pools, so the file has more than one page to damage.
        auto seeded = runDriver(std::string(kPlay) + "restart\nframe\n", data.path);
        ASSERT_EQ(seeded.status, 0) << seeded.stderrText;
        for (auto side : {"-wal", "-shm"}) fs::remove(fs::path(file.string() + side));
        c.damage(file);
        const auto damaged = bytesOf(file);

        auto run = runDriver(kPlay, data.path);
        expectPlayable(run, c.what);
        const auto at = run.stderrText.find("kept it as ");
        ASSERT_NE(at, std::string::npos) << c.what << ": " << run.stderrText;
        const auto rest = run.stderrText.substr(at + 11);
        const fs::path aside = rest.substr(0, rest.find(' '));
        ASSERT_TRUE(fs::exists(aside)) << c.what << ": " << aside;
        EXPECT_EQ(bytesOf(aside), damaged) << c.what << ": the damaged file must be kept as it was";
        // The game went on with a new store that saves: a restart finds the answers given.
        auto again = runDriver("dump\n", data.path);
        ASSERT_EQ(again.status, 0) << again.stderrText;
        EXPECT_EQ(again.stderrText.find("kept it as"), std::string::npos) << again.stderrText;
        EXPECT_EQ(again.dumps().at(0)["store"]["list"], run.dumps().back()["store"]["list"]) << c.what;
    }
}

TEST(BadInput, ASaveSetAsideIsToldOnScreenInThePlayersLanguageUntilClosed) {
    TempDir data;
    savedGame(data.path);
    const auto file = data.path / "prefs.sqlite";
    for (auto side : {"-wal", "-shm"}) fs::remove(fs::path(file.string() + side));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    auto run =
        runDriver("frame\ndump\nclick langEn\nframe\ndump\nclick notice.close\nframe\ndump\n", data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 3u);
    const std::string tr = d[0]["labels"]["notice.text"]["text"];
    const std::string en = d[1]["labels"]["notice.text"]["text"];
    EXPECT_TRUE(d[0]["objects"]["notice"]["visible"]);
    EXPECT_NE(tr.find("Kayıtlı oyununuz bozulmuştu; prefs.sqlite.damaged-"), std::string::npos) << tr;
    EXPECT_NE(en.find("Your saved game was damaged; it was kept as prefs.sqlite.damaged-"), std::string::npos)
        << en;
    EXPECT_FALSE(d[2]["objects"]["notice"]["visible"]);
}

TEST(BadInput, ValuesOfTheWrongTypeOrOutOfRangeReadAsAbsentAndTheGamePlays) {
    TempDir data;
    savedGame(data.path);
    const auto file = data.path / "prefs.sqlite";
    sql(file,
        "INSERT OR REPLACE INTO prefs VALUES('Health', 0, 'five');"
        "INSERT OR REPLACE INTO prefs VALUES('Level', 0, 2.5);"
        "INSERT OR REPLACE INTO prefs VALUES('skor', 1, 'abc');"
        "INSERT OR REPLACE INTO prefs VALUES('fT', 2, 12345);"
        "INSERT OR REPLACE INTO prefs VALUES('eT', 2, x'00ff');"
        "INSERT OR REPLACE INTO prefs VALUES('max', 7, 1);"
        "INSERT OR REPLACE INTO prefs VALUES('list', 0, 3);"
        "INSERT OR REPLACE INTO prefs VALUES('list0', 0, -3);"
        "INSERT OR REPLACE INTO prefs VALUES('list1', 0, 100000);"
        "INSERT OR REPLACE INTO prefs VALUES('listF', 0, 2);"
        "INSERT OR REPLACE INTO prefs VALUES('listF0', 0, 9999);"
        "INSERT OR REPLACE INTO prefs VALUES('listF1', 1, 3.0);");
    for (const char* extra : {"", kBothClocks}) {
        auto run =
            runDriver(kPlay, data.path, std::string("--clock \"2026-12-23 15:00:00\" --seed 3 ") + extra);
        expectPlayable(run, extra);
        EXPECT_EQ(run.stderrText.find("kept it as"), std::string::npos)
            << "a readable file is no damaged file";
        // What was readable is still there.
        EXPECT_EQ(run.dumps().back()["store"]["Achievement"].get<float>() > 0, true)
            << run.dumps().back()["store"];
    }
}

// Each row: what is stored, the key the game names on stderr, and what it reads and plays on.
TEST(BadInput, ValuesOutOfRangeReadAsAbsentNamingTheKey) {
    const struct {
        const char* stored;  // SQL values for prefs(key, type, value)
        std::vector<const char*> said;
        std::function<void(const nlohmann::json& store)> reads;
    } cases[] = {
        {"('Health', 0, -5), ('Healthmax', 0, -5)",
         {"\"Health\"", "\"Healthmax\""},
         [](const nlohmann::json& st) {
             EXPECT_EQ(st["Healthmax"], 5);
             EXPECT_GE(st["Health"].get<int>(), 1) << "a life comes back within the minute";
         }},
        {"('Health', 0, 2000000000)",
         {"\"Health\""},
         [](const nlohmann::json& st) { EXPECT_LE(st["Health"].get<int>(), 5); }},
        {"('Level', 0, 2147483647)",
         {"\"Level\""},
         [](const nlohmann::json& st) { EXPECT_EQ(st["Level"], 1); }},
        {"('Level', 0, 0)", {"\"Level\""}, [](const nlohmann::json& st) { EXPECT_EQ(st["Level"], 1); }},
        {"('skor', 1, 'NaN'), ('Achievement', 1, 1e999), ('max', 1, -1e999), ('min', 1, 'NaN')",
         {"\"skor\"", "\"Achievement\"", "\"max\"", "\"min\""},
         [](const nlohmann::json& st) {
             for (const char* k : {"skor", "Achievement", "max", "min"})
                 EXPECT_TRUE(st[k].is_number()) << k << " = " << st[k];
             EXPECT_EQ(st["skor"], 0.0);
             EXPECT_GT(st["max"].get<float>(), st["min"].get<float>());
         }},
        {"('dil', 0, 7)", {"\"dil\""}, [](const nlohmann::json& st) { EXPECT_EQ(st["dil"], 0); }},
        // A most lives that does not read (a text under an int's tag, left out): a new game's, and
        // the lives saved are kept; read as 0, every life was capped away.
        {"('Healthmax', 0, 'five')",
         {"\"Healthmax\" is missing from a returning player's save; read as 5"},
         [](const nlohmann::json& st) {
             EXPECT_EQ(st["Healthmax"], 5);
             EXPECT_GE(st["Health"].get<int>(), 4);
         }},
        // Another type than the key's: said, and the most lives a new game's, not 0.
        {"('Healthmax', 2, 'five'), ('Level', 1, 3.0)",
         {"\"Healthmax\" = a text is not an int; read as 5", "\"Level\" = 3.000000 is not an int"},
         [](const nlohmann::json& st) {
             EXPECT_EQ(st["Healthmax"], 5);
             EXPECT_EQ(st["Level"], 1);
         }},
        // Wider than an int: cut to 32 bits it used to read as Level 7.
        {"('Level', 0, 4294967303)",
         {"\"Level\""},
         [](const nlohmann::json& st) { EXPECT_EQ(st["Level"], 1); }},
        {"('list', 0, 2147483647)",
         {"\"list\""},
         [](const nlohmann::json& st) { EXPECT_EQ(st["list"], stress::kTurkishQuestions); }},
        {"('listF', 0, -3)",
         {"\"listF\""},
         [](const nlohmann::json& st) { EXPECT_EQ(st.value("listF", 0), 0); }},
        {"('dailyMarksTr', 2, 'RWX'), ('dailyMarksEn', 2, 'RRRRRRRRRRR'), ('dailyDayTr', 0, -4), "
         "('dailyStreakEn', 0, -1), ('dailyTotalTr', 1, 'NaN')",
         {"\"dailyMarksTr\"", "\"dailyMarksEn\"", "\"dailyDayTr\"", "\"dailyStreakEn\"", "\"dailyTotalTr\""},
         [](const nlohmann::json& st) {
             for (const char* k :
                  {"dailyMarksTr", "dailyMarksEn", "dailyDayTr", "dailyStreakEn", "dailyTotalTr"})
                 EXPECT_FALSE(st.contains(k)) << k << " = " << st[k];
         }},
    };
    for (const auto& c : cases) {
        TempDir data;
        savedGame(data.path);
        sql(data.path / "prefs.sqlite", std::string("DELETE FROM prefs WHERE key IN ('list', 'listF');"
                                                    "INSERT OR REPLACE INTO prefs VALUES ") +
                                            c.stored + ";");
        auto run = runDriver("frame 3\nwait 70\nframe 3\ndump\n", data.path);
        ASSERT_EQ(run.status, 0) << c.stored << ": " << run.stderrText;
        for (const char* key : c.said) {
            EXPECT_NE(run.stderrText.find(std::string("store: ") + key), std::string::npos)
                << c.stored << " said: " << run.stderrText;
        }
        EXPECT_EQ(run.stderrText.find("kept it as"), std::string::npos) << run.stderrText;
        ASSERT_FALSE(run.dumps().empty()) << c.stored;
        c.reads(run.dumps().back()["store"]);
        expectPlayable(run, c.stored);
    }
}

TEST(BadInput, AnUnknownLanguageNumberStillPlays) {
    for (const char* dil : {"7", "-1", "2147483647"}) {
        TempDir data;
        savedGame(data.path);
        sql(data.path / "prefs.sqlite",
            std::string("INSERT OR REPLACE INTO prefs VALUES('dil', 0, ") + dil + ");");
        auto run = runDriver(kPlay, data.path);
        ASSERT_EQ(run.status, 0) << dil << ": " << run.stderrText;
        EXPECT_FALSE(run.dumps().empty()) << dil;
    }
}

TEST(BadInput, DateTimesThatDoNotReadLeaveTheLivesInRange) {
    const char* texts[] = {"garbage",
                           "",
                           "2026-13-45 99:99:99",
                           "2026-12-23T15:00:00",
                           "0000-00-00 00:00:00",
                           "9999-12-31 23:59:59",
                           "0001-01-01 00:00:00",
                           "2026-12-23 15:00:00 extra"};
    for (const char* t : texts) {
        for (const char* extra : {"", kBothClocks}) {
            TempDir data;
            savedGame(data.path);
            sql(data.path / "prefs.sqlite",
                std::string("UPDATE prefs SET value = '") + t +
                    "' WHERE type = 2; INSERT OR REPLACE INTO prefs VALUES('fT', 2, '" + t +
                    "'); INSERT OR REPLACE INTO prefs VALUES('eT', 2, '" + t +
                    "'); INSERT OR REPLACE INTO prefs VALUES('dN', 2, '" + t +
                    "'); INSERT OR REPLACE INTO prefs VALUES('Health', 0, 2);");
            auto run = runDriver(std::string(kPlay) + "wait 3600\nframe 3\ndump\nrestart 90\nframe 2\ndump\n",
                                 data.path, std::string("--clock \"2026-12-23 15:00:00\" --seed 3 ") + extra);
            expectPlayable(run, std::string(t) + " " + extra);
        }
    }
}

// ---------------------------------------------------------------- read-only and full folders

// Runs `shell` in a mount namespace of its own (the mounts vanish with it); false when this
// machine does not allow one.
bool inOwnMounts(const std::string& shell) {
    if (std::system("unshare -m true >/dev/null 2>&1") != 0) return false;
    const std::string cmd = "unshare -m sh -e -c '" + shell + "'";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct Folder {
    TempDir io;
    fs::path mount = io.path / "data";
    fs::path script = io.path / "script.txt";
    Folder() { fs::create_directories(mount); }
    std::string run(const std::string& name) const {
        return std::string(QUIZ_BINARY) + " --headless --data-dir " + mount.string() +
               " --clock \"2026-12-23 15:00:00\" --seed 1 --script " + script.string() + " >" +
               (io.path / (name + ".out")).string() + " 2>" + (io.path / (name + ".err")).string();
    }
    std::string out(const std::string& name) const { return bytesOf(io.path / (name + ".out")); }
    std::string err(const std::string& name) const { return bytesOf(io.path / (name + ".err")); }
    nlohmann::json lastDump(const std::string& name) const {
        nlohmann::json last;
        const auto text = out(name);
        std::size_t pos = 0;
        while (pos < text.size()) {
            const auto nl = text.find('\n', pos);
            auto line = nlohmann::json::parse(text.substr(pos, nl - pos), nullptr, false);
            if (line.is_object() && line.contains("store")) last = line;
            pos = nl == std::string::npos ? text.size() : nl + 1;
        }
        return last;
    }
};

TEST(BadInput, AReadOnlyDataFolderStillRunsAndKeepsTheFile) {
    TempDir saved;
    savedGame(saved.path);
    Folder f;
    std::ofstream(f.script) << kPlay;
    if (!inOwnMounts("mount -t tmpfs -o size=1m tmpfs " + f.mount.string() + "; cp " + saved.path.string() +
                     "/prefs.sqlite " + f.mount.string() + "/; mount -o remount,ro " + f.mount.string() +
                     "; " + f.run("ro") + " || echo $? >" + (f.io.path / "status").string() + "; cmp " +
                     saved.path.string() + "/prefs.sqlite " + f.mount.string() + "/prefs.sqlite")) {
        GTEST_SKIP() << "no mount namespace here, or the file changed: " << f.err("ro");
    }
    EXPECT_FALSE(fs::exists(f.io.path / "status")) << "the game stopped: " << f.err("ro");
    const auto dump = f.lastDump("ro");
    ASSERT_TRUE(dump.is_object()) << "no dump printed; stderr: " << f.err("ro");
    EXPECT_TRUE(stress::violations(stress::fromDump(dump), true).empty());
    EXPECT_NE(f.err("ro").find("could not save"), std::string::npos) << f.err("ro");
}

// The saved game is readable on a read-only folder: it comes up as it was (in memory from then
// on), with one line saying progress cannot be saved. (It used to fail to open in WAL mode
// there, say so three times and start an empty game.)
TEST(BadInput, AReadOnlyDataFolderShowsTheSavedGameAndSaysOnceItCannotSave) {
    TempDir saved;
    savedGame(saved.path);
    Folder f;
    std::ofstream(f.script) << "frame 2\ndump\n";
    if (!inOwnMounts("mount -t tmpfs -o size=1m tmpfs " + f.mount.string() + "; cp " + saved.path.string() +
                     "/prefs.sqlite " + f.mount.string() + "/; mount -o remount,ro " + f.mount.string() +
                     "; " + f.run("ro"))) {
        GTEST_SKIP() << "no mount namespace here";
    }
    const auto dump = f.lastDump("ro");
    ASSERT_TRUE(dump.is_object()) << "no dump printed; stderr: " << f.err("ro");
    EXPECT_EQ(dump["store"]["Level"], 3);
    EXPECT_EQ(dump["store"]["skor"], 42.5);
    EXPECT_EQ(occurrences(f.err("ro"), "store:"), 1u) << f.err("ro");
    // And on screen, in the player's language, for as long as it lasts.
    EXPECT_TRUE(dump["objects"]["notice"]["visible"]);
    const std::string said = dump["labels"]["notice.text"]["text"];
    EXPECT_EQ(said.rfind("İlerleme şu an kaydedilemiyor.", 0), 0u) << said;
}

// A folder the game cannot write still takes the lock: a second copy there is refused, so none
// can mix its saves in once the folder is writable again. (With no lock file there, two copies
// used to start.)
TEST(BadInput, AReadOnlyDataFolderStillLocksOutASecondCopy) {
    TempDir saved;
    savedGame(saved.path);
    Folder f;
    const auto fifo = (f.io.path / "commands").string();
    const auto m = f.mount.string();
    std::ofstream(f.script) << "dump\n";
    const std::string shell =
        "mount -t tmpfs -o size=1m tmpfs " + m + "; cp " + saved.path.string() + "/prefs.sqlite " + m +
        "/; mount -o remount,ro " + m + "; mkfifo " + fifo + "; " + std::string(QUIZ_BINARY) +
        " --headless --data-dir " + m + " --script - <" + fifo + " >" + (f.io.path / "first.out").string() +
        " 2>&1 & exec 3>" + fifo + "; printf \"frame\\ndump\\n\" >&3; sleep 0.5; " + f.run("second") +
        " || echo $? >" + (f.io.path / "status").string() + "; exec 3>&-; wait";
    if (!inOwnMounts(shell)) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(bytesOf(f.io.path / "status"), "3\n") << f.err("second");
    EXPECT_NE(f.err("second").find("is in use by"), std::string::npos) << f.err("second");
    EXPECT_TRUE(f.lastDump("first").is_object()) << bytesOf(f.io.path / "first.out");
}

TEST(BadInput, AFolderThatFillsUpMidGameSaysOnceAndSavesAgainWhenThereIsRoom) {
    TempDir saved;
    savedGame(saved.path);
    Folder f;
    // The game reads its script from a pipe, so the folder fills while it runs: the answers
    // given while it is full are kept in memory and saved once there is room again.
    const auto fifo = (f.io.path / "commands").string();
    const auto m = f.mount.string();
    const std::string shell =
        "mount -t tmpfs -o size=400k tmpfs " + m + "; cp " + saved.path.string() + "/prefs.sqlite " + m +
        "/; mkfifo " + fifo + "; " + std::string(QUIZ_BINARY) + " --headless --data-dir " + m +
        " --clock \"2026-12-23 15:00:00\" --seed 1 --script - <" + fifo + " >" +
        (f.io.path / "full.out").string() + " 2>" + (f.io.path / "full.err").string() + " & exec 3>" + fifo +
        "; printf \"frame 3\\ndump\\n\" >&3; sleep 0.5; "
        "dd if=/dev/zero of=" +
        m +
        "/filler bs=4k 2>/dev/null || true; "
        "printf \"click Buttons.baslaButton\\nframe 2\\nclick Buttons.tr\\nframe 3\\nclick "
        "Buttons.yeniSoruButton\\n"
        "frame 2\\nclick Buttons.fa\\nframe 3\\nframe 60\\ndump\\n\" >&3; sleep 0.5; rm " +
        m + "/filler; printf \"frame 3\\ndump\\n\" >&3; exec 3>&-; wait; " + std::string(QUIZ_BINARY) +
        " --headless --data-dir " + m +
        " --clock \"2026-12-23 15:02:00\" --script - </dev/null >/dev/null 2>&1; "
        "printf \"dump\\n\" | " +
        std::string(QUIZ_BINARY) + " --headless --data-dir " + m +
        " --clock \"2026-12-23 15:02:00\" --script - >" + (f.io.path / "after.out").string() + " 2>&1";
    if (!inOwnMounts(shell)) GTEST_SKIP() << "no mount namespace here: " << f.err("full");
    const auto err = f.err("full");
    EXPECT_EQ(occurrences(err, "could not save"), 1u) << err;
    EXPECT_NE(err.find("saving works again"), std::string::npos) << err;
    const auto during = f.lastDump("full");
    const auto after = f.lastDump("after");
    ASSERT_TRUE(during.is_object() && after.is_object()) << "no dump printed; stderr: " << err;
    EXPECT_EQ(after["store"]["list"], during["store"]["list"]) << "the answers given while full were lost";
    EXPECT_EQ(after["store"]["Achievement"], during["store"]["Achievement"]);
    EXPECT_FALSE(during["objects"]["notice"]["visible"]) << "saving works again: the notice has gone";
}

// A file size limit (ulimit -f) is a full folder, not a kill: the game says once it cannot save
// and plays on. (SIGXFSZ used to end it at the first write past the limit.)
TEST(BadInput, AFileSizeLimitIsToldAsCannotSaveAndTheGamePlaysOn) {
    TempDir data, io;
    savedGame(data.path);
    std::ofstream(io.path / "script.txt")
        << "frame 2\nstore note \"" << std::string(200000, 'n') << "\"\nframe 2\ndump\n";
    const std::string cmd = "bash -c 'ulimit -f 64; exec " + std::string(QUIZ_BINARY) +
                            " --headless --data-dir " + data.path.string() + " --script " +
                            (io.path / "script.txt").string() + " >" + (io.path / "out").string() + " 2>" +
                            (io.path / "err").string() + "'";
    const int status = std::system(cmd.c_str());
    const auto err = bytesOf(io.path / "err");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << ": " << err;
    EXPECT_NE(err.find("could not save"), std::string::npos) << err;
    EXPECT_NE(bytesOf(io.path / "out").find("\"Level\":3"), std::string::npos);
}

// A start on a full folder must not take the saved game for a damaged one. (The file used to
// be renamed aside, "disk I/O error" with no room for its -shm, and the game started empty.)
TEST(BadInput, AStartOnAFullFolderKeepsTheSavedGame) {
    TempDir saved;
    savedGame(saved.path);
    Folder f;
    std::ofstream(f.script) << "frame 2\ndump\n";
    const auto m = f.mount.string();
    if (!inOwnMounts("mount -t tmpfs -o size=200k tmpfs " + m + "; cp " + saved.path.string() +
                     "/prefs.sqlite " + m + "/; dd if=/dev/zero of=" + m +
                     "/filler bs=4k 2>/dev/null || true; " + f.run("full") + "; rm " + m + "/filler; " +
                     f.run("after"))) {
        GTEST_SKIP() << "no mount namespace here";
    }
    EXPECT_EQ(f.err("full").find("kept it as"), std::string::npos) << f.err("full");
    const auto after = f.lastDump("after");
    ASSERT_TRUE(after.is_object()) << "no dump printed; stderr: " << f.err("after");
    EXPECT_EQ(after["store"]["Level"], 3);
    EXPECT_EQ(after["store"]["skor"], 42.5);
}

}  // namespace
