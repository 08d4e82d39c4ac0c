#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "services/SqliteStorage.h"

namespace {

// The process that wrote its number into the lock file, or empty.
std::string holderOf(int fd) {
    char buf[32] = {};
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string text(buf, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

void writeOwnNumber(int fd) {
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
}

bool sameFile(int fd, const std::filesystem::path& path) {
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

}  // namespace

std::filesystem::path dataFolder(const AppOptions& options) {
    return options.dataDir.empty() ? defaultDataDirectory() : std::filesystem::path(options.dataDir);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<DataFolderLock> DataFolderLock::take(const AppOptions& options, std::string& whyNot) {
    const auto dir = dataFolder(options);
    const auto path = dir / kLockFileName;
    if (options.lockFd >= 0 && sameFile(options.lockFd, path) &&
        ::flock(options.lockFd, LOCK_EX | LOCK_NB) == 0) {
        // Handed over by the driver's restart: the lock never left this process.
        ::fcntl(options.lockFd, F_SETFD, FD_CLOEXEC);
        return DataFolderLock(options.lockFd);
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Never through a link, and a named pipe there cannot hold the start up.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == ENOSPC)) {
        // A folder the game cannot write: a lock file already there still takes the lock; with
        // none, no copy can save anything here, so none can mix its saves with another's.
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) return DataFolderLock(-1);
    }
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        whyNot = "quiz: cannot lock the data folder " + dir.string() + ": " + path.string() +
                 (fd < 0 ? std::string(" cannot be made (") + std::strerror(errno) + ")"
                         : std::string(" is not a regular file"));
        if (fd >= 0) ::close(fd);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        const auto holder = holderOf(fd);
        ::close(fd);
        if (err == EWOULDBLOCK) {
            whyNot = "quiz: the data folder " + dir.string() + " is in use by " +
                     (holder.empty() ? std::string("another process") : "process " + holder) +
                     "; close that game first, or pass another --data-dir";
        } else {
            whyNot = "quiz: cannot lock the data folder " + dir.string() + " (" + std::strerror(err) + ")";
        }
        return std::nullopt;
    }
    writeOwnNumber(fd);  // fails quietly on a read-only folder
    return DataFolderLock(fd);
}
