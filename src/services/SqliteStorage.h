#pragma once
// The preference store's file: SQLite in WAL mode (durable across a crash of the game).
//
// A file that is not a store (damaged, another kind of file, a table of another shape) is renamed
// aside, never deleted; a one-line message on stderr says where it went, and the game starts with
// an empty store. Whatever is at the store's path and is not a regular file (a folder, a named
// pipe, a symbolic link) is renamed aside the same way without being opened or followed.
// A store that can be read but not written (a read-only or full folder) is read as it is; the
// game plays on in memory and writing is tried again at every flush. A file found damaged by a
// write is set aside the same way, and a file gone from its path (deleted, or its folder) is
// never written again: a new file takes its place and the store writes every value into it,
// once the folder is still, or again, this game's alone.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStorage final : public platform::StorageBackend {
  public:
    // `holdsFolder` says whether this game holds the file's folder now (taking a folder made
    // anew); a file gone from its path is made again only then.
    explicit SqliteStorage(std::filesystem::path file, std::function<bool()> holdsFolder = {});
    ~SqliteStorage() override;

    std::map<std::string, platform::StoredValue> loadAll() override;
    bool write(const std::vector<platform::StoreChange>& changes, bool wipeFirst) override;
    std::string lastError() const override { return error_; }
    std::string openProblem() const override { return readOnly_ ? error_ : std::string(); }
    std::string setAsideAs() const override { return keptAside_.string(); }
    std::string keepCopyAside() override;
    std::optional<FileReplaced> takeFileReplaced() override { return std::exchange(replaced_, std::nullopt); }

    const std::filesystem::path& path() const { return path_; }
    // Where a damaged file was moved, when it was.
    const std::filesystem::path& keptAside() const { return keptAside_; }

  private:
    bool moveAsideWhatIsNotAFile();
    bool open();
    bool openForReading();
    bool readAll();
    bool checkShape();
    void close();
    bool exec(const char* sql);
    bool prepareStatements();
    bool step(sqlite3_stmt* statement);
    void setAside(const std::string& why, bool atStart);
    bool stillAtItsPath() const;
    bool replaceLostFile();

    std::filesystem::path path_;
    std::filesystem::path keptAside_;
    std::function<bool()> holdsFolder_;
    // The file open now, to tell when its path no longer leads to it.
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::optional<FileReplaced> replaced_;
    sqlite3* db_ = nullptr;
    // Prepared once when the file opens and reused by every write.
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* wipe_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    std::string error_;
    int errorCode_ = 0;
    bool readOnly_ = false;
    bool lost_ = false;  // the path no longer leads to the open file
    std::map<std::string, platform::StoredValue> loaded_;
};

// The game's data folder: $XDG_DATA_HOME/two-answer-quiz, else ~/.local/share/two-answer-quiz.
std::filesystem::path defaultDataDirectory();
inline constexpr const char* kStoreFileName = "prefs.sqlite";
