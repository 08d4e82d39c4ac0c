// The preference store over its SQLite file: typed reads with defaults, one shared view before
// any flush, writes of what changed only, and a damaged or unwritable file losing nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "DriverRun.h"
#include "platform/PreferenceStore.h"
#include "services/SqliteStorage.h"

using platform::PreferenceStore;

namespace {

std::unique_ptr<PreferenceStore> openStore(const std::filesystem::path& dir) {
    return std::make_unique<PreferenceStore>(std::make_unique<SqliteStorage>(dir / kStoreFileName));
}

TEST(PreferenceStore, ReadsDefaultsForAbsentKeysAndForAnotherType) {
    PreferenceStore store;
    EXPECT_EQ(store.getInt("list"), 0);
    EXPECT_EQ(store.getFloat("Achiv", 50), 50.0f);
    EXPECT_EQ(store.getString("fT", "x"), "x");
    store.setInt("skor", 3);
    EXPECT_EQ(store.getFloat("skor", -1), -1.0f);
    EXPECT_EQ(store.getString("skor"), "");
    EXPECT_EQ(store.getInt("skor"), 3);
    store.setFloat("skor", 2.5f);  // a write under another type replaces the value
    EXPECT_EQ(store.getInt("skor", 9), 9);
    EXPECT_EQ(store.getFloat("skor"), 2.5f);
}

TEST(PreferenceStore, PersistsAcrossARealRestartAndWipes) {
    TempDir dir;
    {
        auto store = openStore(dir.path);
        store->setInt("Health", 4);
        store->setFloat("skor", 0.1f);
        store->setString("fT", "2026-12-23 15:00:00");
        store->setFloat("odd", std::nanf(""));
        EXPECT_EQ(store->getInt("Health"), 4);  // visible before the flush
        ASSERT_TRUE(store->flush());
    }
    {
        auto store = openStore(dir.path);
        EXPECT_EQ(store->getInt("Health"), 4);
        EXPECT_EQ(store->getFloat("skor"), 0.1f);
        EXPECT_EQ(store->getString("fT"), "2026-12-23 15:00:00");
        EXPECT_TRUE(std::isnan(store->getFloat("odd")));
        // A key deleted after the flush that wrote it stays deleted.
        store->deleteKey("fT");
        ASSERT_TRUE(store->flush());
    }
    {
        auto store = openStore(dir.path);
        EXPECT_FALSE(store->hasKey("fT"));
        EXPECT_EQ(store->getInt("Health"), 4);
        store->deleteAll();
        store->setInt("yeni1", 1);
        ASSERT_TRUE(store->flush());
    }
    auto store = openStore(dir.path);
    EXPECT_FALSE(store->hasKey("Health"));
    EXPECT_EQ(store->getInt("yeni1"), 1);
    EXPECT_EQ(store->values().size(), 1u);
}

TEST(PreferenceStore, AFlushAfterNothingChangedTouchesNoFile) {
    TempDir dir;
    auto store = openStore(dir.path);
    store->setInt("Level", 2);
    store->flush();
    const auto writes = store->storageWrites();
    const auto wal = dir.path / (std::string(kStoreFileName) + "-wal");
    const auto sizeBefore = std::filesystem::file_size(wal);
    store->setInt("Level", 2);  // the same value again
    store->setFloat("skor", 1);
    store->setFloat("skor", 0);  // and back: nothing differs from what was saved
    store->deleteKey("never-there");
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->flush());
    store->setFloat("skor", 0);
    EXPECT_EQ(store->storageWrites(), writes + 1);           // only the key that was new
    EXPECT_GT(std::filesystem::file_size(wal), sizeBefore);  // the new key reached the file
    const auto afterOne = std::filesystem::file_size(wal);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(store->storageWrites(), writes + 1);
    EXPECT_EQ(std::filesystem::file_size(wal), afterOne);
}

TEST(PreferenceStore, TheSameValueWrittenAgainLeavesNothingToFlush) {
    PreferenceStore store;
    store.setInt("Level", 2);
    store.setFloat("skor", 1.5f);
    store.setString("fT", "2026-12-23 15:00:00");
    store.flush();
    store.setInt("Level", 2);
    store.setFloat("skor", 1.5f);
    store.setString("fT", "2026-12-23 15:00:00");
    EXPECT_FALSE(store.hasUnflushedChanges());
}

TEST(PreferenceStore, KeepsADamagedFileAsideAndStartsEmpty) {
    TempDir dir;
    const auto file = dir.path / kStoreFileName;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"random bytes", std::string(4096, '\x5a')},
        {"a truncated database", std::string("SQLite format 3\0", 16) + std::string(200, '\0')},
    };
    for (const auto& c : cases) {
        for (auto& e : std::filesystem::directory_iterator(dir.path)) std::filesystem::remove(e.path());
        std::ofstream(file, std::ios::binary) << c.bytes;
        testing::internal::CaptureStderr();
        auto storage = std::make_unique<SqliteStorage>(file);
        const std::string said = testing::internal::GetCapturedStderr();
        const auto aside = storage->keptAside();
        ASSERT_FALSE(aside.empty()) << c.what;
        EXPECT_NE(said.find(aside.string()), std::string::npos) << said;
        std::ifstream kept(aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes) << c.what;
        PreferenceStore store(std::move(storage));
        EXPECT_TRUE(store.values().empty());
        store.setInt("Health", 5);
        EXPECT_TRUE(store.flush()) << c.what;
    }
}

void sql(const std::filesystem::path& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string bytesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The name a damaged store is kept under: prefs.sqlite.damaged-2026-12-24T03-13-09. (Checked by
// hand: std::regex trips -O1 warnings in the sanitizer build.)
bool stampedName(const std::string& name) {
    const std::string head = "prefs.sqlite.damaged-", shape = "0000-00-00T00-00-00";
    if (name.size() != head.size() + shape.size() || name.rfind(head, 0) != 0) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = name[head.size() + i];
        if (shape[i] == '0' ? (c < '0' || c > '9') : c != shape[i]) return false;
    }
    return true;
}

// Whatever is found at the store's path, each row says what the game reads, whether it is set
// aside, and what it says. Everything set aside keeps its bytes, and the fresh store saves.
TEST(PreferenceStore, WhatIsNotAStoreIsSetAsideUnopenedAndWhatFitsIsRead) {
    namespace fs = std::filesystem;
    TempDir outside;
    const auto target = outside.path / "not-the-game";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool setAside;
        const char* said;     // in the stderr line
        std::int32_t health;  // what "Health" reads
    } cases[] = {
        {"rows with no key or no value among good ones",
         [](const fs::path& f) {
             sql(f,
                 "CREATE TABLE prefs(key, type, value);"
                 "INSERT INTO prefs VALUES(NULL, 0, 3), ('Level', 0, NULL), ('Health', 0, 4);");
         },
         false, "", 4},
        {"a table of another shape",
         [](const fs::path& f) {
             sql(f, "CREATE TABLE prefs(k, v); INSERT INTO prefs VALUES('Health', 4);");
         },
         true, "wrong shape", 0},
        {"a view",
         [](const fs::path& f) {
             sql(f,
                 "CREATE TABLE t(key, type, value); INSERT INTO t VALUES('Health', 0, 4);"
                 "CREATE VIEW prefs AS SELECT * FROM t;");
         },
         true, "wrong shape", 0},
        {"a named pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, true,
         "was a named pipe", 0},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, true, "was a folder", 0},
        {"a dangling link", [](const fs::path& f) { fs::create_symlink("/nowhere/at/all", f); }, true,
         "was a symbolic link", 0},
        {"a link to a file outside",
         [&](const fs::path& f) {
             std::ofstream(target) << "someone else's";
             fs::permissions(target, fs::perms(0644));
             fs::create_symlink(target, f);
         },
         true, "was a symbolic link", 0},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir.path / kStoreFileName;
        c.make(file);
        std::error_code ec;
        const auto before = fs::is_regular_file(file, ec) ? bytesOf(file) : std::string();
        testing::internal::CaptureStderr();
        auto storage = std::make_unique<SqliteStorage>(file);
        const std::string said = testing::internal::GetCapturedStderr();
        const auto aside = storage->keptAside();
        PreferenceStore store(std::move(storage));
        EXPECT_EQ(store.getInt("Health"), c.health) << c.what;
        if (c.setAside) {
            ASSERT_FALSE(aside.empty()) << c.what << ": " << said;
            EXPECT_TRUE(stampedName(aside.filename().string())) << aside;
            EXPECT_NE(said.find(aside.string()), std::string::npos) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << c.what;
            if (!before.empty()) {
                EXPECT_EQ(bytesOf(aside), before) << c.what;
            }
        } else {
            EXPECT_TRUE(aside.empty()) << c.what;
            EXPECT_EQ(said, "") << c.what;
        }
        struct stat st {};
        ASSERT_EQ(lstat(file.c_str(), &st), 0) << c.what;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << c.what;
        store.setInt("Health", 5);
        EXPECT_TRUE(store.flush()) << c.what;
    }
    // The file a link pointed at was never opened nor changed.
    EXPECT_EQ(bytesOf(target), "someone else's");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0644));
}

TEST(PreferenceStore, IgnoresValuesStoredUnderTheWrongType) {
    TempDir dir;
    {
        auto store = openStore(dir.path);
        store->setInt("Health", 3);
        store->flush();
    }
    // Another program left the file with a value that does not match its type tag.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / kStoreFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES('skor', 1, 'abc')", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    auto store = openStore(dir.path);
    EXPECT_EQ(store->getInt("Health"), 3);
    EXPECT_EQ(store->getFloat("skor", 7), 7.0f);
}

// A backend whose writes fail until it is told otherwise.
struct FlakyBackend : platform::StorageBackend {
    bool* failing;
    std::vector<platform::StoreChange>* written;
    FlakyBackend(bool* f, std::vector<platform::StoreChange>* w) : failing(f), written(w) {}
    std::map<std::string, platform::StoredValue> loadAll() override { return {}; }
    bool write(const std::vector<platform::StoreChange>& changes, bool) override {
        if (*failing) return false;
        written->insert(written->end(), changes.begin(), changes.end());
        return true;
    }
    std::string lastError() const override { return "disk full"; }
};

TEST(PreferenceStore, AFailedWriteKeepsTheValuesAndIsRetried) {
    bool failing = true;
    std::vector<platform::StoreChange> written;
    PreferenceStore store(std::make_unique<FlakyBackend>(&failing, &written));
    store.setFloat("skor", 12.5f);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("disk full"), std::string::npos);
    EXPECT_EQ(said.find("disk full"), said.rfind("disk full"));  // said once
    EXPECT_EQ(store.getFloat("skor"), 12.5f);
    failing = false;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.flush());
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].key, "skor");
}

// A backend that read "Level" and could not read "skor" nor "eski" (a key the game does not use).
struct LeftOutBackend : platform::StorageBackend {
    std::vector<platform::StoreChange>* written;
    std::vector<std::string>* said;
    LeftOutBackend(std::vector<platform::StoreChange>* w, std::vector<std::string>* s)
        : written(w), said(s) {}
    std::map<std::string, platform::StoredValue> loadAll() override {
        return {{"Level", platform::StoredValue::ofInt(4)}};
    }
    std::vector<std::string> leftOutAtLoad() const override { return {"eski", "skor"}; }
    std::string keepCopyAside() override {
        said->push_back("copy");
        return "copy-as-it-was";
    }
    bool write(const std::vector<platform::StoreChange>& changes, bool) override {
        said->push_back("write");
        written->insert(written->end(), changes.begin(), changes.end());
        return true;
    }
    std::string lastError() const override { return {}; }
};

TEST(PreferenceStore, AnEntryLeftOutAtLoadIsCopiedAsideThenDroppedAndTheRestKept) {
    std::vector<platform::StoreChange> written;
    std::vector<std::string> said;
    PreferenceStore store(std::make_unique<LeftOutBackend>(&written, &said));
    EXPECT_EQ(store.lastRepair().kind, platform::SaveRepair::Kind::MendedAtLoad);
    EXPECT_EQ(store.lastRepair().file, "copy-as-it-was");
    EXPECT_EQ(store.getInt("Level"), 4);
    EXPECT_FALSE(store.hasKey("skor"));
    EXPECT_FALSE(store.hasKey("eski"));
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(said, (std::vector<std::string>{"copy", "write"}));
    std::map<std::string, bool> removed;
    for (const auto& c : written) removed[c.key] = !c.value;
    EXPECT_EQ(removed, (std::map<std::string, bool>{{"eski", true}, {"skor", true}}));
}

// A flush lands whole or not at all: a write refused half-way (a trigger stands in for a disk that
// fails on one row) leaves the file as the last flush left it, and every value in memory.
TEST(PreferenceStore, AFlushRefusedHalfWayCommitsNothing) {
    TempDir dir;
    const auto file = dir.path / kStoreFileName;
    {
        auto store = openStore(dir.path);
        store->setInt("Level", 2);
        store->setInt("gone", 1);
        ASSERT_TRUE(store->flush());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = openStore(dir.path);
    store->setInt("Level", 3);  // written before the refused row
    store->deleteKey("gone");
    store->setInt("poison", 1);
    store->setFloat("skor", 20);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store->flush());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store->getInt("Level"), 3);
    EXPECT_FALSE(store->hasKey("gone"));

    std::map<std::string, std::string> onDisk;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_exec(
        db, "SELECT key, value FROM prefs",
        [](void* out, int, char** v, char**) {
            (*static_cast<std::map<std::string, std::string>*>(out))[v[0]] = v[1] ? v[1] : "";
            return 0;
        },
        &onDisk, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(onDisk, (std::map<std::string, std::string>{{"Level", "2"}, {"gone", "1"}}));
}

TEST(PreferenceStore, TheFileIsTheOwnersOnly) {
    TempDir dir;
    auto store = openStore(dir.path);
    struct stat st {};
    ASSERT_EQ(stat((dir.path / kStoreFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
