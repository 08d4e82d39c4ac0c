#include "web/LocalStorageBackend.h"

#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string_view>

namespace {

constexpr const char* kValuePrefix = "ikicevap/v/";
constexpr const char* kJournal = "ikicevap/journal";
constexpr const char* kAllPrefix = "ikicevap/";
constexpr const char* kDamagedPrefix = "ikicevap-damaged/";

// clang-format off
EM_JS(int, ls_available, (), {
    try { localStorage.setItem("ikicevap/probe", "1"); localStorage.removeItem("ikicevap/probe"); return 1; }
    catch (e) { return 0; }
});
// The entry"s text in memory the caller frees, or null when there is none.
EM_JS(char*, ls_get, (const char* key), {
    let v = null;
    try { v = localStorage.getItem(UTF8ToString(key)); } catch (e) { return 0; }
    if (v === null) return 0;
    const n = lengthBytesUTF8(v) + 1, p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
EM_JS(int, ls_set, (const char* key, const char* value), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});
EM_JS(void, ls_remove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// The names that start with prefix, one a line.
EM_JS(char*, ls_keys, (const char* prefix), {
    const want = UTF8ToString(prefix), names = [];
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const k = localStorage.key(i);
            if (k !== null && k.startsWith(want)) names.push(k);
        }
    } catch (e) {}
    const s = names.join("\n"), n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});
// clang-format on

struct Freed {
    void operator()(char* p) const { std::free(p); }
};

std::optional<std::string> get(const std::string& key) {
    std::unique_ptr<char, Freed> p(ls_get(key.c_str()));
    if (!p) return std::nullopt;
    return std::string(p.get());
}

// The lines of a text, the last one with or without its newline (no stream: the page's build
// carries no stream library).
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        out.emplace_back(text.substr(0, nl));
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return out;
}

std::vector<std::string> keysWith(const char* prefix) {
    std::unique_ptr<char, Freed> p(ls_keys(prefix));
    std::vector<std::string> out;
    for (auto& line : linesOf(p ? p.get() : ""))
        if (!line.empty()) out.push_back(std::move(line));
    return out;
}

// Keys and values may hold any character; the journal's lines and fields must not break.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        if (s[i] == '\\')
            out += '\\';
        else if (s[i] == 'n')
            out += '\n';
        else if (s[i] == 't')
            out += '\t';
        else
            return false;
    }
    return true;
}

// First line "wipe" or "keep"; then one line a change: key, a tab and the value, or the key alone
// when it goes.
std::string journalText(const std::vector<platform::StoreChange>& changes, bool wipeFirst) {
    std::string out = wipeFirst ? "wipe" : "keep";
    for (const auto& c : changes) {
        out += '\n';
        out += escape(c.key);
        if (c.value) {
            out += '\t';
            out += escape(LocalStorageBackend::encode(*c.value));
        }
    }
    return out;
}

bool parseJournal(const std::string& text, std::vector<platform::StoreChange>& changes, bool& wipeFirst) {
    const auto lines = linesOf(text);
    if (lines.empty() || (lines[0] != "wipe" && lines[0] != "keep")) return false;
    wipeFirst = lines[0] == "wipe";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        platform::StoreChange c;
        const auto tab = line.find('\t');
        if (!unescape(line.substr(0, tab), c.key) || c.key.empty()) return false;
        if (tab != std::string::npos) {
            std::string encoded;
            platform::StoredValue v;
            if (!unescape(line.substr(tab + 1), encoded) || !LocalStorageBackend::decode(encoded, v))
                return false;
            c.value = v;
        }
        changes.push_back(std::move(c));
    }
    return true;
}

std::string isoNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

std::string LocalStorageBackend::encode(const platform::StoredValue& v) {
    switch (v.type) {
        case platform::ValueType::Int:
            return "i:" + std::to_string(v.i);
        case platform::ValueType::Float: {
            // Nine significant digits read back as the same float.
            char buf[32];
            std::snprintf(buf, sizeof buf, "f:%.9g", static_cast<double>(v.f));
            return buf;
        }
        case platform::ValueType::Text:
            return "t:" + v.s;
    }
    return {};
}

bool LocalStorageBackend::decode(const std::string& text, platform::StoredValue& out) {
    if (text.size() < 2 || text[1] != ':') return false;
    const std::string body = text.substr(2);
    if (text[0] == 't') {
        out = platform::StoredValue::ofText(body);
        return true;
    }
    if (body.empty()) return false;
    char* end = nullptr;
    errno = 0;
    if (text[0] == 'i') {
        const long long n = std::strtoll(body.c_str(), &end, 10);
        if (*end || errno || n < INT32_MIN || n > INT32_MAX) return false;
        out = platform::StoredValue::ofInt(static_cast<std::int32_t>(n));
        return true;
    }
    if (text[0] == 'f') {
        const float f = std::strtof(body.c_str(), &end);
        if (*end) return false;
        out = platform::StoredValue::ofFloat(f);
        return true;
    }
    return false;
}

bool LocalStorageBackend::apply(const std::vector<platform::StoreChange>& changes, bool wipeFirst) {
    if (wipeFirst) {
        for (const auto& k : keysWith(kValuePrefix)) ls_remove(k.c_str());
    }
    for (const auto& c : changes) {
        const std::string key = kValuePrefix + c.key;
        if (!c.value) {
            ls_remove(key.c_str());
        } else if (!ls_set(key.c_str(), encode(*c.value).c_str())) {
            return false;
        }
    }
    return true;
}

std::map<std::string, platform::StoredValue> LocalStorageBackend::loadAll() {
    std::map<std::string, platform::StoredValue> out;
    if (!ls_available()) {
        available_ = false;
        error_ = "this browser keeps no storage for the page";
        notice_ = "This browser keeps nothing for this page, so the game will not be saved.";
        return out;
    }
    // A flush the tab did not finish: its journal is whole (one entry), so it is written again.
    if (auto journal = get(kJournal)) {
        std::vector<platform::StoreChange> changes;
        bool wipeFirst = false;
        if (!parseJournal(*journal, changes, wipeFirst)) {
            setAside("an unfinished save could not be read");
            return out;
        }
        if (!apply(changes, wipeFirst)) {
            // Kept for a later start with room to finish it; until then nothing more is written.
            available_ = false;
            error_ = "the browser's storage for this page is full";
            notice_ = "The browser's storage for this page is full, so this game will not be saved.";
        } else {
            ls_remove(kJournal);
        }
    }
    const std::size_t prefixLength = std::char_traits<char>::length(kValuePrefix);
    for (const auto& name : keysWith(kValuePrefix)) {
        auto text = get(name);
        platform::StoredValue v;
        if (!text || !decode(*text, v)) {
            // Left out, so it reads as absent; the rest of the save is kept, and the store copies
            // every entry aside (keepCopyAside) before its next flush drops this one.
            leftOut_.push_back(name.substr(prefixLength));
            std::fprintf(stderr, "store: the value of \"%s\" could not be read; read as absent\n",
                         leftOut_.back().c_str());
            continue;
        }
        out[name.substr(prefixLength)] = v;
    }
    return out;
}

bool LocalStorageBackend::copyAside(const std::vector<std::string>& names) {
    // Every entry of the game, name and text, in the journal's line format, under one new key.
    std::vector<platform::StoreChange> all;
    for (const auto& name : names) {
        if (auto text = get(name)) all.push_back({name, platform::StoredValue::ofText(*text)});
    }
    const std::string copy = journalText(all, false);
    // A page opened again before its first flush finds the same entries: the copy kept then is it.
    for (const auto& kept : keysWith(kDamagedPrefix)) {
        if (get(kept) == copy) {
            keptAside_ = kept;
            return true;
        }
    }
    // A free name that says when: ikicevap-damaged/2026-12-25T22:30:44Z, then -2, -3, ... within
    // the same second, so a second copy never takes the place of an earlier one.
    const std::string base = kDamagedPrefix + isoNow();
    keptAside_ = base;
    for (int n = 2; get(keptAside_); ++n) keptAside_ = base + "-" + std::to_string(n);
    return ls_set(keptAside_.c_str(), copy.c_str());
}

std::string LocalStorageBackend::keepCopyAside() {
    if (!available_) return {};
    if (!copyAside(keysWith(kAllPrefix))) {
        // Without a copy, the next flush would drop what could not be read: nothing is written.
        available_ = false;
        error_ = "the browser has no room to keep a copy of the saved game as it was";
        keptAside_.clear();
        return {};
    }
    std::fprintf(stderr, "store: a copy of the saved game as it was read is kept as %s\n",
                 keptAside_.c_str());
    return keptAside_;
}

void LocalStorageBackend::setAside(const std::string& why) {
    const auto names = keysWith(kAllPrefix);
    if (!copyAside(names)) {
        // With nowhere to keep them, the old entries stay as they are and the game plays in memory.
        available_ = false;
        error_ = "the saved game could not be read (" + why + ") nor kept aside";
        notice_ =
            "The saved game could not be read, and the browser has no room to keep a copy; "
            "this game will not be saved.";
        keptAside_.clear();
        return;
    }
    for (const auto& name : names) ls_remove(name.c_str());
    notice_ = "The saved game could not be read (" + why + "). It was kept in this browser under \"" +
              keptAside_ + "\", and a new game starts.";
    std::fprintf(stderr, "store: %s; kept aside as %s\n", why.c_str(), keptAside_.c_str());
}

bool LocalStorageBackend::write(const std::vector<platform::StoreChange>& changes, bool wipeFirst) {
    if (!available_) return false;
    if (!ls_set(kJournal, journalText(changes, wipeFirst).c_str())) {
        error_ = "the browser's storage for this page is full";
        return false;
    }
    if (!apply(changes, wipeFirst)) {
        // The journal stays: the next start finishes this flush, and the next flush writes it again.
        error_ = "the browser's storage for this page is full";
        return false;
    }
    ls_remove(kJournal);
    return true;
}
