#pragma once
// One game per data folder: an exclusive lock on the folder itself, held for as long as the
// process lives. The kernel drops it when the process ends, however it ends, so a killed game
// never leaves a stale lock; a read-only folder locks as well as any, and deleting a file in it
// cannot undo the lock. A note beside the store (prefs.sqlite.lock) names the holder for the
// message a second copy prints. The headless driver's restart keeps the descriptor open across
// exec, and the new process adopts it, so no other copy can slip in between.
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
    // the folder cannot be made.
    static std::optional<DataFolderLock> take(const AppOptions& options, std::string& whyNot);

    // Whether the lock held on `fd` is still on the folder at `dir`. When that folder was
    // removed (and perhaps made again), its new one is locked in its place, on the same
    // descriptor (a new one when there was none), if no other copy holds it.
    static bool holdOn(int& fd, const std::filesystem::path& dir);

    int fd() const { return fd_; }

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Renames what is at `path` in the data folder aside (PATH.damaged-<local time>), never deleting
// it, with a line on stderr that it was not what `wanted` names; false when it cannot be moved.
bool setAside(const std::filesystem::path& path, const char* wanted);

// The data folder the options name: --data-dir, else the user's data folder.
std::filesystem::path dataFolder(const AppOptions& options);

inline constexpr const char* kLockFileName = "prefs.sqlite.lock";
