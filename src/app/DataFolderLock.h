#pragma once
// One game per data folder: an exclusive lock on a file beside the store, held for as long as
// the process lives. The kernel drops it when the process ends, however it ends, so a killed game
// never leaves a stale lock. The headless driver's restart keeps the descriptor open across exec,
// and the new process adopts it, so no other copy can slip in between.
#include <filesystem>
#include <optional>
#include <string>

#include "app/AppOptions.h"

class DataFolderLock {
  public:
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    ~DataFolderLock();

    // The lock on the folder the options name, adopted from `options.lockFd` when the driver's
    // restart passed one. Empty, with one line in `whyNot`, when another process holds it or
    // the lock file cannot be made.
    static std::optional<DataFolderLock> take(const AppOptions& options, std::string& whyNot);

    int fd() const { return fd_; }

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// The data folder the options name: --data-dir, else the user's data folder.
std::filesystem::path dataFolder(const AppOptions& options);

inline constexpr const char* kLockFileName = "prefs.sqlite.lock";
