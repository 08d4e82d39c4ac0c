#include "services/SavedPeek.h"

#include <sqlite3.h>

#include <string>

std::optional<std::int32_t> peekSavedInt(const std::filesystem::path& file, std::string_view key) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<std::int32_t> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 200);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT type, value FROM prefs WHERE key = ?", -1, &st, nullptr) ==
            SQLITE_OK) {
            const std::string k(key);
            sqlite3_bind_text(st, 1, k.c_str(), -1, SQLITE_TRANSIENT);
            // Type 0 is an int, as the store saves one.
            if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0 &&
                sqlite3_column_type(st, 1) == SQLITE_INTEGER)
                value = static_cast<std::int32_t>(sqlite3_column_int64(st, 1));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}
