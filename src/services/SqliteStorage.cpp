#include "services/SqliteStorage.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// Only these mean the file is not a store; anything else (no room, no permission, a read-only
// folder) leaves the file where it is.
bool isDamaged(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// A path as a SQLite file URI, for opening a store that may not be changed at all.
std::string fileUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '?' || c == '#' || c == '%') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// What a thing that is not a regular file is, in words.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

// A free name beside `path` that says when it was set aside, in local time:
// prefs.sqlite.damaged-2026-12-24T03-13-09, then -2, -3, ... within the same second.
std::filesystem::path asideName(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &local);
    std::filesystem::path base = path;
    base += std::string(".damaged-") + stamp;
    std::filesystem::path name = base;
    for (int n = 2;; ++n) {
        std::error_code ec;
        // symlink_status: a dangling link there is taken too.
        if (!std::filesystem::exists(std::filesystem::symlink_status(name, ec))) return name;
        name = base;
        name += "-" + std::to_string(n);
    }
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value NOT NULL) WITHOUT ROWID";

}  // namespace

std::filesystem::path defaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "two-answer-quiz";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "two-answer-quiz";
}

SqliteStorage::SqliteStorage(std::filesystem::path file, std::function<bool()> holdsFolder)
    : path_(std::move(file)), holdsFolder_(std::move(holdsFolder)) {
    if (!moveAsideWhatIsNotAFile()) {
        readOnly_ = true;
        return;
    }
    if (open()) return;
    if (!isDamaged(errorCode_)) {
        // Not damaged, only not writable here (a read-only or full folder): read what is there
        // and play on in memory; every flush tries to write again.
        const std::string why = error_;
        if (openForReading()) {
            close();
            readOnly_ = true;
            error_ = why;
            return;
        }
        if (!isDamaged(errorCode_)) {
            std::cerr << "store: cannot read " << path_.string() << " (" << error_
                      << "); starting with an empty store\n";
            readOnly_ = true;
            error_ = why;
            return;
        }
    }
    setAside(error_, true);
    if (!open()) {
        readOnly_ = true;
        std::cerr << "store: cannot create " << path_.string() << " (" << error_ << ")\n";
    }
}

SqliteStorage::~SqliteStorage() {
    close();
}

void SqliteStorage::close() {
    for (sqlite3_stmt** st : {&begin_, &commit_, &rollback_, &wipe_, &put_, &del_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteStorage::prepareStatements() {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } all[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&wipe_, "DELETE FROM prefs"},
        {&put_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)"},
        {&del_, "DELETE FROM prefs WHERE key = ?"},
    };
    for (const auto& s : all) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr) !=
            SQLITE_OK) {
            error_ = sqlite3_errmsg(db_);
            errorCode_ = sqlite3_extended_errcode(db_);
            return false;
        }
    }
    return true;
}

// Runs a prepared statement to its end and makes it ready for the next use.
bool SqliteStorage::step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        error_ = sqlite3_errmsg(db_);
        errorCode_ = sqlite3_extended_errcode(db_);
    }
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

bool SqliteStorage::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error_ = message ? message : sqlite3_errmsg(db_);
        errorCode_ = sqlite3_extended_errcode(db_);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool SqliteStorage::moveAsideWhatIsNotAFile() {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        auto p = path_;
        p += suffix;
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        // Never followed, opened or changed: only renamed, which moves a link and not its target.
        const auto aside = asideName(p);
        std::error_code ec;
        std::filesystem::rename(p, aside, ec);
        if (ec) {
            error_ = p.string() + " is " + kindOf(st.st_mode) + " and cannot be moved aside (" +
                     ec.message() + ")";
            std::cerr << "store: " << error_ << "; progress is kept in memory only\n";
            return false;
        }
        std::cerr << "store: " << p.string() << " was " << kindOf(st.st_mode)
                  << ", not a saved game; kept it as " << aside.string()
                  << " and started with an empty store\n";
        if (*suffix == '\0') keptAside_ = aside;
    }
    return true;
}

bool SqliteStorage::open() {
    close();
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    // The file is the player's alone from the moment it exists.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0777) != 0600) ::fchmod(fd, 0600);
        ::close(fd);
    }
    if (sqlite3_open_v2(path_.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        errorCode_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // The shape is checked before anything is written, so a file set aside keeps its bytes.
    if (!checkShape() || !exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") ||
        !exec(kSchema) || !readAll() || !prepareStatements()) {
        close();
        return false;
    }
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
    }
    return true;
}

bool SqliteStorage::stillAtItsPath() const {
    struct stat st {};
    return ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == device_ &&
           st.st_ino == inode_;
}

bool SqliteStorage::replaceLostFile() {
    const auto folder = path_.parent_path().string();
    if (holdsFolder_ && !holdsFolder_()) {
        // Another copy of the game has the folder now. SQLite must not remove side files by name
        // as it lets go of the lost file: they may be that copy's.
        if (db_) {
            int keep = 1;
            sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
            close();
        }
        error_ = "the data folder " + folder + " was removed and another copy of the game uses it now";
        return false;
    }
    close();
    // Whatever is at the path now (a file put back by hand) is kept aside, never written over.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
        const auto aside = asideName(path_);
        std::filesystem::rename(path_, aside, ec);
        if (ec) {
            error_ = path_.string() + " is another file now and cannot be moved aside (" + ec.message() + ")";
            return false;
        }
        std::cerr << "store: " << path_.string() << " was another file; kept it as " << aside.string()
                  << "\n";
    }
    const std::string why = "the file " + path_.string() + " was removed while the game ran";
    if (!open()) return false;
    loaded_.clear();
    lost_ = false;
    replaced_ = FileReplaced{false, {}};
    error_ = why;
    return false;
}

std::string SqliteStorage::keepCopyAside() {
    const auto copy = asideName(path_);
    std::error_code ec;
    std::filesystem::copy_file(path_, copy, ec);
    if (ec) {
        std::cerr << "store: could not keep a copy of " << path_.string() << " (" << ec.message() << ")\n";
        return {};
    }
    // What the journal holds is part of the file as it was read.
    auto wal = path_;
    wal += "-wal";
    auto walCopy = copy;
    walCopy += "-wal";
    if (std::filesystem::exists(wal, ec)) std::filesystem::copy_file(wal, walCopy, ec);
    std::cerr << "store: a copy of the saved game as it was read is kept as " << copy.string() << "\n";
    return copy.string();
}

bool SqliteStorage::openForReading() {
    close();
    // First as usual (sees a journal left by a crash); then as a file nothing may change, for a
    // folder where not even the journal's side files can be made.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) ==
            SQLITE_OK &&
        readAll())
        return true;
    close();
    if (sqlite3_open_v2(fileUri(path_).c_str(), &db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                        nullptr) == SQLITE_OK &&
        readAll()) {
        return true;
    }
    if (db_) {
        error_ = sqlite3_errmsg(db_);
        errorCode_ = sqlite3_extended_errcode(db_);
    }
    close();
    return false;
}

bool SqliteStorage::readAll() {
    loaded_.clear();
    // Read everything now, so a damaged file is found at start-up rather than mid-game.
    if (!checkShape()) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
        errorCode_ = sqlite3_extended_errcode(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // A row with no key or no value cannot have come from the game: it is left out.
        if (sqlite3_column_type(st, 0) == SQLITE_NULL || sqlite3_column_type(st, 2) == SQLITE_NULL) continue;
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        platform::StoredValue v;
        // A value whose type does not match its tag is left out: it reads as absent.
        switch (sqlite3_column_int(st, 1)) {
            case 0: {
                if (sqlite3_column_type(st, 2) != SQLITE_INTEGER) continue;
                // Cut to 32 bits, 2^32 + 7 would read as 7 and pass every bound.
                const sqlite3_int64 wide = sqlite3_column_int64(st, 2);
                if (wide < std::numeric_limits<std::int32_t>::min() ||
                    wide > std::numeric_limits<std::int32_t>::max()) {
                    std::cerr << "store: \"" << key << "\" = " << wide
                              << " does not fit an int; read as absent\n";
                    continue;
                }
                v = platform::StoredValue::ofInt(static_cast<std::int32_t>(wide));
                break;
            }
            case 1:
                if (sqlite3_column_type(st, 2) == SQLITE_TEXT &&
                    std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 2))) == "NaN") {
                    v = platform::StoredValue::ofFloat(std::numeric_limits<float>::quiet_NaN());
                    break;
                }
                if (sqlite3_column_type(st, 2) != SQLITE_FLOAT &&
                    sqlite3_column_type(st, 2) != SQLITE_INTEGER)
                    continue;
                v = platform::StoredValue::ofFloat(static_cast<float>(sqlite3_column_double(st, 2)));
                break;
            case 2:
                if (sqlite3_column_type(st, 2) != SQLITE_TEXT) continue;
                v = platform::StoredValue::ofText(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
                break;
            default:
                continue;
        }
        loaded_[key] = std::move(v);
    }
    if (rc != SQLITE_DONE) {
        error_ = sqlite3_errmsg(db_);
        errorCode_ = sqlite3_extended_errcode(db_);
        sqlite3_finalize(st);
        loaded_.clear();
        return false;
    }
    sqlite3_finalize(st);
    return true;
}

// The table the game writes has three columns of these names. Anything else under its name (a
// view, a table of other columns) is no store of this game: it is set aside like a damaged file.
// A file with no such table at all is a new store.
bool SqliteStorage::checkShape() {
    auto failed = [&] {
        error_ = sqlite3_errmsg(db_);
        errorCode_ = sqlite3_extended_errcode(db_);
        return false;
    };
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT type FROM sqlite_master WHERE name = 'prefs'", -1, &st, nullptr) !=
        SQLITE_OK)
        return failed();
    int rc = sqlite3_step(st);
    const bool found = rc == SQLITE_ROW;
    const bool table = found && sqlite3_column_type(st, 0) == SQLITE_TEXT &&
                       std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "table";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed();
    bool fits = table;
    if (table) {
        if (sqlite3_prepare_v2(db_, "SELECT name FROM pragma_table_info('prefs')", -1, &st, nullptr) !=
            SQLITE_OK)
            return failed();
        const std::string_view expected[] = {"key", "type", "value"};
        std::size_t n = 0;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            fits = fits && n < 3 && name && expected[n] == name;
            ++n;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return failed();
        fits = fits && n == 3;
    }
    if (fits || !found) return true;
    error_ = "its prefs table has the wrong shape";
    errorCode_ = SQLITE_CORRUPT;
    return false;
}

void SqliteStorage::setAside(const std::string& why, bool atStart) {
    close();
    keptAside_ = asideName(path_);
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) {
        keptAside_.clear();
        return;
    }
    std::filesystem::rename(path_, keptAside_, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        auto side = path_;
        side += suffix;
        auto sideAside = keptAside_;
        sideAside += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(side, ignored)) std::filesystem::rename(side, sideAside, ignored);
    }
    if (ec) {
        std::cerr << "store: " << path_.string() << " cannot be " << (atStart ? "read" : "written") << " ("
                  << why << ") nor moved aside (" << ec.message() << ")"
                  << (atStart ? "; starting with an empty store in memory" : "") << "\n";
        keptAside_.clear();
        return;
    }
    if (!atStart) return;  // the store says what it does next
    std::cerr << "store: " << path_.string() << " could not be read (" << why << "); kept it as "
              << keptAside_.string() << " and started with an empty store\n";
}

// Handed over once: the preference store keeps the values from then on.
std::map<std::string, platform::StoredValue> SqliteStorage::loadAll() {
    return std::exchange(loaded_, {});
}

bool SqliteStorage::write(const std::vector<platform::StoreChange>& changes, bool wipeFirst) {
    // A file its path no longer leads to would keep nothing of what is written to it.
    if (db_ && !stillAtItsPath()) lost_ = true;
    if (lost_) return replaceLostFile();
    if (!db_ || readOnly_) {
        // The folder could not be written when the game started: try again now.
        if (!open()) return false;
        loaded_.clear();
        readOnly_ = false;
    }
    if (!step(begin_)) return false;
    bool ok = !wipeFirst || step(wipe_);
    for (std::size_t n = 0; ok && n < changes.size(); ++n) {
        const auto& c = changes[n];
        sqlite3_stmt* st = c.value ? put_ : del_;
        sqlite3_bind_text(st, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        if (c.value) {
            sqlite3_bind_int(st, 2, static_cast<int>(c.value->type));
            switch (c.value->type) {
                case platform::ValueType::Int:
                    sqlite3_bind_int(st, 3, c.value->i);
                    break;
                case platform::ValueType::Float:
                    // SQLite turns a NaN into NULL, so it is kept as a word.
                    if (std::isnan(c.value->f)) {
                        sqlite3_bind_text(st, 3, "NaN", 3, SQLITE_STATIC);
                    } else {
                        sqlite3_bind_double(st, 3, static_cast<double>(c.value->f));
                    }
                    break;
                case platform::ValueType::Text:
                    sqlite3_bind_text(st, 3, c.value->s.data(), static_cast<int>(c.value->s.size()),
                                      SQLITE_STATIC);
                    break;
            }
        }
        ok = step(st);
        sqlite3_clear_bindings(st);
    }
    if (ok && step(commit_)) return true;
    const std::string reason = error_;
    const int code = errorCode_;
    step(rollback_);
    error_ = reason;
    errorCode_ = code;
    if (isDamaged(code)) {
        // It read, but takes no write: set it aside, and a new file takes every value.
        setAside(reason, false);
        if (!keptAside_.empty() && open()) replaced_ = FileReplaced{true, keptAside_.string()};
        error_ = reason;
    }
    return false;
}
