#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <utility>

#include "services/SqliteStorage.h"

namespace {

// The process named in the holder's note, or empty.
std::string holderOf(const std::filesystem::path& note) {
    const int fd = ::open(note.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {};
    char buf[32] = {};
    struct stat st {};
    const ssize_t n = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::pread(fd, buf, sizeof buf - 1, 0) : -1;
    ::close(fd);
    if (n <= 0) return {};
    std::string text(buf, static_cast<std::size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

// The note is only words for a second copy: whatever is at its path and is not a regular file
// (a link, a named pipe, a folder) is renamed aside, as at the store's path, and a folder that
// cannot be written gets no note.
void writeHolderNote(const std::filesystem::path& note) {
    struct stat st {};
    if (::lstat(note.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !setAside(note, "a regular file")) return;
    const int fd =
        ::open(note.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string pid = std::to_string(::getpid()) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(fd, pid.data(), pid.size());
    ::close(fd);
}

bool sameFolder(int fd, const std::filesystem::path& dir) {
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::stat(dir.c_str(), &b) == 0 && S_ISDIR(b.st_mode) &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folder opened for its lock (made first when it is not there), or -1 with errno set.
int openFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

bool setAside(const std::filesystem::path& path, const char* wanted) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &local);
    auto aside = path;
    aside += std::string(".damaged-") + stamp;
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) return false;
    std::cerr << "quiz: " << path.string() << " was not " << wanted << "; kept it as " << aside.string()
              << "\n";
    return true;
}

std::filesystem::path dataFolder(const AppOptions& options) {
    return options.dataDir.empty() ? defaultDataDirectory() : std::filesystem::path(options.dataDir);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<DataFolderLock> DataFolderLock::take(const AppOptions& options, std::string& whyNot) {
    const auto dir = dataFolder(options);
    if (options.lockFd >= 0 && sameFolder(options.lockFd, dir) &&
        ::flock(options.lockFd, LOCK_EX | LOCK_NB) == 0) {
        // Handed over by the driver's restart: the lock never left this process.
        ::fcntl(options.lockFd, F_SETFD, FD_CLOEXEC);
        return DataFolderLock(options.lockFd);
    }
    const int fd = openFolder(dir);
    if (fd < 0) {
        // No folder and none can be made: nothing can be saved here, so no copy can mix its saves
        // with another's. The store says it cannot save.
        if (errno == ENOENT) return DataFolderLock(-1);
        whyNot = "quiz: cannot lock the data folder " + dir.string() + " (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            const auto holder = holderOf(dir / kLockFileName);
            whyNot = "quiz: the data folder " + dir.string() + " is in use by " +
                     (holder.empty() ? std::string("another process") : "process " + holder) +
                     "; close that game first, or pass another --data-dir";
        } else {
            whyNot = "quiz: cannot lock the data folder " + dir.string() + " (" + std::strerror(err) + ")";
        }
        return std::nullopt;
    }
    writeHolderNote(dir / kLockFileName);
    return DataFolderLock(fd);
}

bool DataFolderLock::holdOn(int& fd, const std::filesystem::path& dir) {
    if (fd >= 0 && sameFolder(fd, dir)) return true;
    const int now = openFolder(dir);
    if (now < 0) return false;
    if (::flock(now, LOCK_EX | LOCK_NB) != 0) {
        ::close(now);
        return false;
    }
    // The lock on the removed folder goes; the new one takes its descriptor, so the driver's
    // restart hands over the folder the game writes to now.
    if (fd >= 0) {
        const int flags = ::fcntl(fd, F_GETFD);
        ::dup3(now, fd, flags & FD_CLOEXEC ? O_CLOEXEC : 0);
        ::close(now);
    } else {
        fd = now;
    }
    writeHolderNote(dir / kLockFileName);
    return true;
}
