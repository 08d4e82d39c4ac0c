#include "platform/PreferenceStore.h"

#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// A line on stderr, by stdio rather than a stream: the page's build carries no stream library.
void say(const std::string& line) {
    std::fputs(line.c_str(), stderr);
}

}  // namespace

bool StoredValue::operator==(const StoredValue& o) const {
    if (type != o.type) return false;
    switch (type) {
        case ValueType::Int:
            return i == o.i;
        case ValueType::Float:
            // Bitwise, so a NaN written twice is still "unchanged" and -0 differs from 0.
            return std::memcmp(&f, &o.f, sizeof f) == 0;
        case ValueType::Text:
            return s == o.s;
    }
    return false;
}

PreferenceStore::PreferenceStore(std::unique_ptr<StorageBackend> backend, const LoadCheck& check)
    : backend_(std::move(backend)) {
    if (!backend_) return;
    auto loaded = backend_->loadAll();
    for (auto& [k, v] : loaded) persisted_.emplace(k, v);
    // An entry that could not be read counts as stored, so the next flush removes it.
    const auto leftOut = backend_->leftOutAtLoad();
    for (const auto& k : leftOut) persisted_.emplace(k, StoredValue{});
    if (check) check(loaded);
    for (auto& [k, v] : loaded) values_.emplace(k, v);
    if ((check || !leftOut.empty()) && mendsToWrite())
        repair_ = {SaveRepair::Kind::MendedAtLoad, backend_->keepCopyAside(), 1};
    setAsideAs_ = backend_->setAsideAs();
    if (auto problem = backend_->openProblem(); !problem.empty()) {
        saveProblem_ = problem;
        say("store: could not save (" + problem + "); progress is kept in memory and saving is retried\n");
        failureReported_ = true;
    }
}

bool PreferenceStore::mendsToWrite() {
    // What the check changed is written at the next flush, over a copy of the file as it was.
    bool any = false;
    for (auto& [k, v] : values_) {
        auto before = persisted_.find(k);
        if (before == persisted_.end() || !(before->second == v)) {
            markDirty(k);
            any = true;
        }
    }
    for (auto& [k, v] : persisted_) {
        if (values_.find(k) == values_.end()) {
            markDirty(k);
            any = true;
        }
    }
    return any;
}

const StoredValue* PreferenceStore::find(std::string_view key) const {
    // The key is looked up as a std::string; a small-string key costs no allocation.
    auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &it->second;
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
    const auto* v = find(key);
    return v && v->type == ValueType::Int ? v->i : fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
    const auto* v = find(key);
    return v && v->type == ValueType::Float ? v->f : fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    const auto* v = find(key);
    return v && v->type == ValueType::Text ? v->s : std::string(fallback);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void PreferenceStore::set(std::string_view key, StoredValue value) {
    std::string k(key);
    auto it = values_.find(k);
    if (it != values_.end()) {
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        values_.emplace(k, std::move(value));
    }
    markDirty(k);
}

void PreferenceStore::markDirty(const std::string& key) {
    auto it = marks_.find(key);
    if (it == marks_.end()) it = marks_.emplace(key, false).first;
    if (it->second) return;
    it->second = true;
    dirty_.push_back(&*it);
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    set(key, StoredValue::ofInt(value));
}
void PreferenceStore::setFloat(std::string_view key, float value) {
    set(key, StoredValue::ofFloat(value));
}
void PreferenceStore::setString(std::string_view key, std::string_view value) {
    // Written into the value's own room: the lives clock writes its date texts every second.
    const std::string k(key);
    auto it = values_.find(k);
    if (it == values_.end()) {
        values_.emplace(k, StoredValue::ofText(std::string(value)));
    } else {
        StoredValue& v = it->second;
        if (v.type == ValueType::Text && v.s == value) return;
        v.type = ValueType::Text;
        v.i = 0;
        v.f = 0;
        v.s.assign(value);
    }
    markDirty(k);
}

void PreferenceStore::deleteKey(std::string_view key) {
    std::string k(key);
    if (values_.erase(k) > 0) markDirty(k);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    for (auto* mark : dirty_) mark->second = false;
    dirty_.clear();
    wiped_ = true;
    ++wipes_;
}

bool PreferenceStore::flush() {
    if (!hasUnflushedChanges()) return true;
    // The changes are written over the last flush's in place, so a flush of the same few keys
    // as the last one (the lives clock's dates, every second) allocates nothing.
    auto& changes = changes_;
    std::size_t n = 0;
    auto next = [&](const std::string& key) -> StoreChange& {
        if (n == changes.size()) changes.emplace_back();
        StoreChange& c = changes[n++];
        c.key = key;
        return c;
    };
    if (wiped_) {
        changes.reserve(values_.size());
        for (auto& [k, v] : values_) next(k).value = v;
    } else {
        for (auto* mark : dirty_) {
            const std::string& k = mark->first;
            auto now = values_.find(k);
            auto before = persisted_.find(k);
            if (now == values_.end()) {
                if (before != persisted_.end()) next(k).value.reset();
            } else if (before == persisted_.end() || !(before->second == now->second)) {
                next(k).value = now->second;
            }
        }
    }
    changes.resize(n);
    if (changes.empty() && !wiped_) {
        clearMarks();
        return true;
    }
    if (backend_ && !writeChanges(changes)) return false;
    if (wiped_) persisted_.clear();
    for (auto& c : changes) {
        if (c.value) {
            persisted_[c.key] = *c.value;
        } else {
            persisted_.erase(c.key);
        }
    }
    clearMarks();
    wiped_ = false;
    return true;
}

bool PreferenceStore::writeChanges(std::vector<StoreChange>& changes) {
    ++storageWrites_;
    bool ok = backend_->write(changes, wiped_);
    if (auto replaced = ok ? std::nullopt : backend_->takeFileReplaced()) {
        // The file was damaged or gone: every value held goes into the new one, now.
        const bool damaged = replaced->wasDamaged;
        repair_ = {damaged ? SaveRepair::Kind::RewrittenDamaged : SaveRepair::Kind::RewrittenRemoved,
                   replaced->setAsideAs, repair_.serial + 1};
        say(std::string("store: the saved game ") + (damaged ? "could not be written (" : "was gone (") +
            backend_->lastError() + ")" + (damaged ? "; kept it as " + replaced->setAsideAs : std::string()) +
            "; writing the game held in memory to a new file\n");
        wiped_ = true;
        changes.clear();
        for (auto& [k, v] : values_) changes.push_back({k, v});
        ++storageWrites_;
        ok = backend_->write(changes, true);
    }
    if (!ok) {
        if (saveProblem_ != backend_->lastError()) saveProblem_ = backend_->lastError();
        if (saveProblem_.empty()) saveProblem_ = "unknown error";
        if (!failureReported_) {
            say("store: could not save (" + backend_->lastError() +
                "); progress is kept in memory and saving is retried\n");
            failureReported_ = true;
        }
        return false;
    }
    if (failureReported_) {
        say("store: saving works again\n");
        failureReported_ = false;
    }
    saveProblem_.clear();
    return true;
}

void PreferenceStore::clearMarks() {
    for (auto* mark : dirty_) mark->second = false;
    dirty_.clear();
}

}  // namespace platform
