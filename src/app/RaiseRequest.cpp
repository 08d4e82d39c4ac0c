#include "app/RaiseRequest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "app/DataFolderLock.h"

namespace {

// A named pipe of this user's, the only thing either side reads or writes.
bool ownPipe(const struct stat& st) {
    return S_ISFIFO(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

std::unique_ptr<RaiseListener> RaiseListener::listen(const std::filesystem::path& dir,
                                                     std::function<void()> onRequest) {
    const auto path = dir / kRaiseRequestName;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !ownPipe(st) && !setAside(path, "a named pipe of the player's"))
        return nullptr;
    if (::mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) return nullptr;
    // Read and write: the pipe always has a writer, so the read blocks rather than finding the end,
    // and the listener can wake itself to stop.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    if (::fstat(fd, &st) != 0 || !ownPipe(st) || ::fchmod(fd, 0600) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<RaiseListener>(new RaiseListener(fd, std::move(onRequest)));
}

RaiseListener::RaiseListener(int fd, std::function<void()> onRequest)
    : fd_(fd), onRequest_(std::move(onRequest)), thread_([this] { run(); }) {}

RaiseListener::~RaiseListener() {
    stopping_ = true;
    const char wake = 0;
    while (::write(fd_, &wake, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
    ::close(fd_);
}

void RaiseListener::run() {
    char buf[64];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || stopping_) return;
        // Requests that came together bring the window forward once.
        onRequest_();
    }
}

bool askToRaise(const std::filesystem::path& dir) {
    const auto path = dir / kRaiseRequestName;
    // Without blocking: with nobody reading (no window, or a headless game) the open fails.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const char request = 'r';
    const bool asked = ::fstat(fd, &st) == 0 && ownPipe(st) && ::write(fd, &request, 1) == 1;
    ::close(fd);
    return asked;
}
