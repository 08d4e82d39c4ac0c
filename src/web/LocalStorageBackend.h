#pragma once
// The preference store's storage in a browser: the page's localStorage.
//
// Each value is an entry of its own ("ikicevap/v/<key>" = "i:5", "f:2.5" or "t:text"), so a
// flush writes only the keys that changed. A flush is all or nothing: its changes go first into
// one journal entry, then into their keys, then the journal goes; a start that finds a journal
// (the tab died half-way) writes it again before reading. An entry that cannot be read is left
// out (it reads as absent) and the rest is kept; a copy of every entry of the game, as it was,
// goes under one key of its own ("ikicevap-damaged/<time>") before the next flush drops it. A
// journal that cannot be read moves every entry there instead, the game starts afresh, and
// notice() says where the old values went.
#include <string>

#include "platform/PreferenceStore.h"

class LocalStorageBackend final : public platform::StorageBackend {
  public:
    std::map<std::string, platform::StoredValue> loadAll() override;
    bool write(const std::vector<platform::StoreChange>& changes, bool wipeFirst) override;
    std::string lastError() const override { return error_; }
    std::string openProblem() const override { return available_ ? std::string() : error_; }
    std::string keepCopyAside() override;
    std::vector<std::string> leftOutAtLoad() const override { return leftOut_; }

    // A message for the player after loadAll(), or empty.
    const std::string& notice() const { return notice_; }
    // Where damaged entries were kept, or empty.
    const std::string& keptAside() const { return keptAside_; }

    // The text forms, shared with the journal.
    static std::string encode(const platform::StoredValue& v);
    static bool decode(const std::string& text, platform::StoredValue& out);

  private:
    bool apply(const std::vector<platform::StoreChange>& changes, bool wipeFirst);
    void setAside(const std::string& why);
    // Copies the named entries under a new "ikicevap-damaged/<time>" key (keptAside_); false when
    // there is no room.
    bool copyAside(const std::vector<std::string>& names);

    bool available_ = true;
    std::string error_;
    std::string notice_;
    std::string keptAside_;
    std::vector<std::string> leftOut_;
};
