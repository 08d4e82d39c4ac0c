#pragma once
// Shared by the stress tests: the saved game's invariants, read from the SQLite file, from a
// dump or from the store in memory; the real binary run as a child process that can be killed
// at any moment; and the counts of the long runs (QUIZ_STRESS_FULL=1).
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/PreferenceStore.h"

namespace stress {

inline bool fullRun() {
    const char* v = std::getenv("QUIZ_STRESS_FULL");
    return v && std::string(v) == "1";
}
inline long count(long ci, long full) {
    return fullRun() ? full : ci;
}

inline constexpr std::int32_t kTurkishQuestions = 399;
inline constexpr std::int32_t kEnglishQuestions = 300;

// A saved game as keys and typed values, wherever it was read from.
using Value = std::variant<std::int32_t, float, std::string>;
using Saved = std::map<std::string, Value>;

inline Saved fromStore(const platform::PreferenceStore& store) {
    Saved out;
    for (auto& [k, v] : store.values()) {
        switch (v.type) {
            case platform::ValueType::Int:
                out[k] = v.i;
                break;
            case platform::ValueType::Float:
                out[k] = v.f;
                break;
            case platform::ValueType::Text:
                out[k] = v.s;
                break;
        }
    }
    return out;
}

// The dump's "store": ints as JSON integers, floats with a point, texts as strings.
inline Saved fromDump(const nlohmann::json& dump) {
    Saved out;
    for (auto& [k, v] : dump.at("store").items()) {
        if (v.is_number_integer()) {
            out[k] = static_cast<std::int32_t>(v.get<std::int64_t>());
        } else if (v.is_number()) {
            out[k] = v.get<float>();
        } else if (v.is_string()) {
            out[k] = v.get<std::string>();
        } else {
            out[k] = std::string("<null>");  // a NaN float prints as null
        }
    }
    return out;
}

// Reads the store's file with SQLite itself, as the next start would. Fills `problems` when the
// file does not open, fails its integrity check or holds a row of no known type.
inline Saved fromFile(const std::filesystem::path& file, std::vector<std::string>& problems) {
    Saved out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problems.push_back("the store file does not open: " + std::string(db ? sqlite3_errmsg(db) : "?"));
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        const std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (verdict != "ok") problems.push_back("integrity check: " + verdict);
    } else {
        problems.push_back("integrity check did not run: " + std::string(sqlite3_errmsg(db)));
    }
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        // A file killed before its first flush has no table yet: an empty store.
        const std::string why = sqlite3_errmsg(db);
        if (why.find("no such table") == std::string::npos) problems.push_back("prefs unreadable: " + why);
        sqlite3_close(db);
        return out;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const int type = sqlite3_column_int(st, 1);
        const int stored = sqlite3_column_type(st, 2);
        if (type == 0 && stored == SQLITE_INTEGER) {
            out[key] = static_cast<std::int32_t>(sqlite3_column_int64(st, 2));
        } else if (type == 1 &&
                   (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER || stored == SQLITE_TEXT)) {
            out[key] = static_cast<float>(sqlite3_column_double(st, 2));
        } else if (type == 2 && stored == SQLITE_TEXT) {
            out[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        } else {
            problems.push_back("row " + key + " has type " + std::to_string(type) + " over a value of kind " +
                               std::to_string(stored));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

inline std::optional<std::int32_t> intAt(const Saved& s, const std::string& key) {
    auto it = s.find(key);
    if (it == s.end()) return std::nullopt;
    if (auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    return std::nullopt;
}

inline std::string show(const Value& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return std::to_string(*f) + "f";
    return "\"" + std::get<std::string>(v) + "\"";
}

// What every saved game keeps true. `afterGate`: a scene has started on this store and run a
// frame since the last answer, so the zero-lives gate has put the lives within [0, most] and the
// set-up has dropped the wrong-answer entries of the other language. (A language switch empties
// the wrong-answer pool in memory only: until the next start, "listF" may still hold positions
// of the other bank.)
// `wrongPoolOfThisBank` (by default with afterGate): no language switch since the start.
inline std::vector<std::string> violations(const Saved& s, bool afterGate,
                                           std::optional<bool> wrongPoolOfThisBank = {}) {
    const bool strictWrongPool = wrongPoolOfThisBank.value_or(afterGate);
    std::vector<std::string> out;
    auto wrongType = [&](const char* key, bool wantInt) {
        auto it = s.find(key);
        if (it == s.end()) return;
        const bool isInt = std::holds_alternative<std::int32_t>(it->second);
        if (isInt != wantInt) out.push_back(std::string(key) + " has the wrong type: " + show(it->second));
    };
    for (const char* k : {"list", "listF", "dil", "Level", "Health", "Healthmax", "HealthP", "yeni1", "yeni"})
        wrongType(k, true);
    for (const char* k : {"skor", "Achievement", "Achiv", "max", "min", "timer"}) wrongType(k, false);

    const std::int32_t dil = intAt(s, "dil").value_or(0);
    if (dil != 0 && dil != 1) out.push_back("dil is " + std::to_string(dil));
    const std::int32_t bank = dil == 1 ? kEnglishQuestions : kTurkishQuestions;
    for (const std::string pool : {"list", "listF"}) {
        const std::int32_t n = intAt(s, pool).value_or(0);
        const std::int32_t positions = pool == "listF" && !strictWrongPool ? kTurkishQuestions : bank;
        if (n < 0) out.push_back(pool + " count is " + std::to_string(n));
        if (pool == "list" && n > bank) {
            out.push_back("list holds " + std::to_string(n) + " entries, more than the bank's " +
                          std::to_string(bank));
        }
        for (std::int32_t k = 0; k < n; ++k) {
            const std::string key = pool + std::to_string(k);
            auto e = intAt(s, key);
            if (!e) {
                out.push_back(key + " is missing (count " + std::to_string(n) + ")");
                break;
            }
            if (*e < 0 || *e >= positions) {
                out.push_back(key + " = " + std::to_string(*e) + " is no position of the bank of dil " +
                              std::to_string(dil));
                break;
            }
        }
    }
    if (auto level = intAt(s, "Level"); level && *level < 1)
        out.push_back("Level is " + std::to_string(*level));
    if (afterGate) {
        auto health = intAt(s, "Health");
        auto most = intAt(s, "Healthmax");
        if (health && most && (*health < 0 || *health > *most)) {
            out.push_back("Health " + std::to_string(*health) + " outside [0, " + std::to_string(*most) +
                          "]");
        }
    }
    return out;
}

inline std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (auto& s : v) out += "\n  " + s;
    return out;
}

// The real binary as a child: commands go in through a pipe, printed lines are collected by a
// reader thread (so a full pipe never holds the game up), and it can be killed at any moment.
class Child {
  public:
    Child(const std::vector<std::string>& args, const std::filesystem::path& errFile) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (err >= 0) dup2(err, STDERR_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
        reader_ = std::thread([this] {
            char buf[65536];
            for (;;) {
                const ssize_t n = read(out_, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                std::lock_guard<std::mutex> lock(mutex_);
                text_.append(buf, static_cast<std::size_t>(n));
            }
            done_ = true;
        });
    }
    ~Child() {
        kill();
        if (reader_.joinable()) reader_.join();
        if (out_ >= 0) close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // False once the game has stopped reading.
    bool send(const std::string& lines) {
        const char* p = lines.data();
        std::size_t left = lines.size();
        while (left > 0) {
            const ssize_t n = write(in_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        return true;
    }
    // Waits until the child has printed `lines` complete lines in all (or stopped).
    bool waitForLines(std::size_t lines, int timeoutMs = 20000) {
        for (int waited = 0; waited < timeoutMs; ++waited) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                std::size_t n = 0;
                for (char c : text_) n += c == '\n';
                if (n >= lines) return true;
            }
            if (done_) return false;
            usleep(1000);
        }
        return false;
    }
    void closeInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    // SIGKILL, then reap. Returns the wait status.
    int kill() {
        if (pid_ <= 0) return status_;
        ::kill(pid_, SIGKILL);
        return reap();
    }
    int reap() {
        if (pid_ <= 0) return status_;
        closeInput();
        while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        if (reader_.joinable()) reader_.join();
        return status_;
    }
    // The complete JSON lines printed so far (a line cut by the kill is left out).
    std::vector<nlohmann::json> lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<nlohmann::json> out;
        std::size_t pos = 0;
        for (;;) {
            const auto nl = text_.find('\n', pos);
            if (nl == std::string::npos) break;
            out.push_back(nlohmann::json::parse(text_.substr(pos, nl - pos), nullptr, false));
            pos = nl + 1;
        }
        return out;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int status_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::string text_;
    std::atomic<bool> done_{false};
};

}  // namespace stress
