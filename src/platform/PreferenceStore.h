#pragma once
// The preference store: typed values by key, shared by every component.
//
// A write is visible to every reader at once; flush() makes the values durable. A flush writes
// only what changed since the last one, and a flush after a frame that changed nothing touches
// no file. A failed write keeps every value in memory, is reported once and retried next flush.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

enum class ValueType : std::int32_t { Int = 0, Float = 1, Text = 2 };

struct StoredValue {
    ValueType type = ValueType::Int;
    std::int32_t i = 0;
    float f = 0;
    std::string s;

    static StoredValue ofInt(std::int32_t v) { return {ValueType::Int, v, 0, {}}; }
    static StoredValue ofFloat(float v) { return {ValueType::Float, 0, v, {}}; }
    static StoredValue ofText(std::string v) { return {ValueType::Text, 0, 0, std::move(v)}; }
    bool operator==(const StoredValue& o) const;
};

// One change for the backing storage: a value to write, or nothing to remove the key.
struct StoreChange {
    std::string key;
    std::optional<StoredValue> value;
};

// Where the values live between runs. Implementations are services (SQLite) or test fakes.
class StorageBackend {
  public:
    virtual ~StorageBackend() = default;
    virtual std::map<std::string, StoredValue> loadAll() = 0;
    // Applies the changes in one transaction, after removing every key first when wipeFirst.
    // Returns false, with a reason in lastError(), when nothing could be written.
    virtual bool write(const std::vector<StoreChange>& changes, bool wipeFirst) = 0;
    virtual std::string lastError() const = 0;
    // Non-empty when the values could be read but will not be written (a read-only folder).
    virtual std::string openProblem() const { return {}; }
    // Where a damaged file was set aside when the storage opened; empty when none was.
    virtual std::string setAsideAs() const { return {}; }
    // Copies the file as it was read aside, byte for byte, before mended values are written
    // over it. Where the copy went, or empty when there is none.
    virtual std::string keepCopyAside() { return {}; }
    // Keys whose stored value could not be read and so were left out of loadAll(): they read as
    // absent, and the next flush removes them (after keepCopyAside()).
    virtual std::vector<std::string> leftOutAtLoad() const { return {}; }
    // After a failed write: the storage found its file damaged or gone and has a new, empty one
    // in its place, into which the store then writes every value it holds.
    struct FileReplaced {
        bool wasDamaged = false;  // set aside (as setAsideAs) rather than gone
        std::string setAsideAs;
    };
    virtual std::optional<FileReplaced> takeFileReplaced() { return std::nullopt; }
};

// What the store did on its own to keep the player's progress, for the player to be told.
struct SaveRepair {
    enum class Kind {
        None,
        MendedAtLoad,      // values that did not read were mended; `file` is a copy of the file as it was
        RewrittenDamaged,  // the file could not be written; set aside as `file`, all written anew
        RewrittenRemoved,  // the file was gone mid-game; all written anew
    };
    Kind kind = Kind::None;
    std::string file;
    std::uint32_t serial = 0;  // one more for each repair, so a notice closed on one opens again
};

class PreferenceStore {
  public:
    // Sees the values read from storage before anyone else does, and may remove or change them.
    using LoadCheck = std::function<void(std::map<std::string, StoredValue>&)>;

    // Without a backend the store lives in memory only.
    explicit PreferenceStore(std::unique_ptr<StorageBackend> backend = nullptr, const LoadCheck& check = {});

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // How many times deleteAll() ran: whoever saves a value in parts (a pool, entry by entry) saves
    // it whole again once this moved.
    std::uint64_t wipes() const { return wipes_; }

    // Writes what changed since the last flush. Returns false when the write failed.
    bool flush();
    bool hasUnflushedChanges() const { return wiped_ || !dirty_.empty(); }
    // Why progress cannot be saved now (the last write failed, or the storage opened read-only);
    // empty while saving works.
    const std::string& saveProblem() const { return saveProblem_; }
    // Where a damaged save was set aside when the store opened; empty when none was.
    const std::string& setAsideAs() const { return setAsideAs_; }
    // The latest thing the store mended on its own; kind None while there has been none.
    const SaveRepair& lastRepair() const { return repair_; }

    const std::unordered_map<std::string, StoredValue>& values() const { return values_; }
    // How many flushes reached the backing storage: a flush with nothing to write does not count.
    std::uint64_t storageWrites() const { return storageWrites_; }

  private:
    const StoredValue* find(std::string_view key) const;
    void set(std::string_view key, StoredValue value);
    void markDirty(const std::string& key);
    void clearMarks();
    // Marks every value the load check changed or removed; true when there was one.
    bool mendsToWrite();
    // Hands the changes to the backend; a file it replaced gets every value. False on failure.
    bool writeChanges(std::vector<StoreChange>& changes);

    std::unique_ptr<StorageBackend> backend_;
    std::unordered_map<std::string, StoredValue> values_;
    std::unordered_map<std::string, StoredValue> persisted_;
    // Every key written since the store opened, true while it has a change to flush, and the
    // marked ones in a list, so a flush visits only them. Neither gives up its room, so marking a
    // key that was marked before allocates nothing.
    std::unordered_map<std::string, bool> marks_;
    std::vector<std::pair<const std::string, bool>*> dirty_;
    std::vector<StoreChange> changes_;  // the last flush's, written over by the next
    bool wiped_ = false;
    std::uint64_t wipes_ = 0;
    bool failureReported_ = false;
    std::string saveProblem_;
    std::string setAsideAs_;
    SaveRepair repair_;
    std::uint64_t storageWrites_ = 0;
};

}  // namespace platform
