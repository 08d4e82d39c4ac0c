#include "platform/PreferenceStore.h"

#include <cstring>
#include <iostream>

namespace platform {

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
    if (check) check(loaded);
    for (auto& [k, v] : loaded) {
        values_.emplace(k, v);
        persisted_.emplace(k, v);
    }
    setAsideAs_ = backend_->setAsideAs();
    if (auto problem = backend_->openProblem(); !problem.empty()) {
        saveProblem_ = problem;
        std::cerr << "store: could not save (" << problem
                  << "); progress is kept in memory and saving is retried\n";
        failureReported_ = true;
    }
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
    dirty_.insert(std::move(k));
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    set(key, StoredValue::ofInt(value));
}
void PreferenceStore::setFloat(std::string_view key, float value) {
    set(key, StoredValue::ofFloat(value));
}
void PreferenceStore::setString(std::string_view key, std::string_view value) {
    set(key, StoredValue::ofText(std::string(value)));
}

void PreferenceStore::deleteKey(std::string_view key) {
    std::string k(key);
    if (values_.erase(k) > 0) dirty_.insert(std::move(k));
}

void PreferenceStore::deleteAll() {
    values_.clear();
    dirty_.clear();
    wiped_ = true;
}

bool PreferenceStore::flush() {
    if (!hasUnflushedChanges()) return true;
    // Kept between flushes, so a flush of a few small keys reuses the buffers of the last one.
    auto& changes = changes_;
    changes.clear();
    if (wiped_) {
        changes.reserve(values_.size());
        for (auto& [k, v] : values_) changes.push_back({k, v});
    } else {
        for (auto& k : dirty_) {
            auto now = values_.find(k);
            auto before = persisted_.find(k);
            if (now == values_.end()) {
                if (before != persisted_.end()) changes.push_back({k, std::nullopt});
            } else if (before == persisted_.end() || !(before->second == now->second)) {
                changes.push_back({k, now->second});
            }
        }
    }
    if (changes.empty() && !wiped_) {
        dirty_.clear();
        return true;
    }
    if (backend_) {
        ++storageWrites_;
        if (!backend_->write(changes, wiped_)) {
            if (saveProblem_ != backend_->lastError()) saveProblem_ = backend_->lastError();
            if (saveProblem_.empty()) saveProblem_ = "unknown error";
            if (!failureReported_) {
                std::cerr << "store: could not save (" << backend_->lastError()
                          << "); progress is kept in memory and saving is retried\n";
                failureReported_ = true;
            }
            return false;
        }
        if (failureReported_) {
            std::cerr << "store: saving works again\n";
            failureReported_ = false;
        }
        saveProblem_.clear();
    }
    if (wiped_) persisted_.clear();
    for (auto& c : changes) {
        if (c.value) {
            persisted_[c.key] = *c.value;
        } else {
            persisted_.erase(c.key);
        }
    }
    changes.clear();
    dirty_.clear();
    wiped_ = false;
    return true;
}

}  // namespace platform
