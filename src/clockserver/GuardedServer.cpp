#include "clockserver/GuardedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace clockserver {

namespace {

thread_local bool refusingHere = false;

// A client socket whose every read and write must finish before one deadline.
class DeadlineStream final : public httplib::Stream {
  public:
    DeadlineStream(socket_t sock, std::chrono::milliseconds within)
        : sock_(sock), deadline_(std::chrono::steady_clock::now() + within) {}

    bool is_readable() const override { return buffered_ < filled_ || wait(POLLIN); }
    bool is_writable() const override { return wait(POLLOUT); }

    ssize_t read(char* ptr, size_t size) override {
        // The request line and headers are read a byte at a time: serve them from a buffer.
        if (buffered_ == filled_) {
            if (!wait(POLLIN)) return -1;
            ssize_t n;
            do {
                n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            buffered_ = 0;
            filled_ = static_cast<std::size_t>(n);
        }
        const std::size_t n = std::min(size, filled_ - buffered_);
        std::copy(buffer_ + buffered_, buffer_ + buffered_ + n, ptr);
        buffered_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!wait(POLLOUT)) return -1;
        ssize_t n;
        do {
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        address(::getsockname, ip, port);
    }
    socket_t socket() const override { return sock_; }

  private:
    bool wait(short event) const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline_ - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{sock_, event, 0};
        int r;
        do {
            r = ::poll(&p, 1, static_cast<int>(left.count()));
        } while (r < 0 && errno == EINTR);
        return r > 0;
    }

    template <class Query>
    void address(Query query, std::string& ip, int& port) const {
        sockaddr_storage at{};
        socklen_t len = sizeof at;
        if (query(sock_, reinterpret_cast<sockaddr*>(&at), &len) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (at.ss_family == AF_INET) {
            const auto* a = reinterpret_cast<const sockaddr_in*>(&at);
            ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
            port = ntohs(a->sin_port);
        } else if (at.ss_family == AF_INET6) {
            const auto* a = reinterpret_cast<const sockaddr_in6*>(&at);
            ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
            port = ntohs(a->sin6_port);
        }
        ip = text;
    }

    socket_t sock_;
    std::chrono::steady_clock::time_point deadline_;
    char buffer_[4096];
    std::size_t buffered_ = 0, filled_ = 0;
};

}  // namespace

GuardedServer::GuardedServer(const Limits& limits) : limits_(limits) {
    // A body is refused before any of it is read: cpp-httplib would read an announced one to its
    // end even past its ceiling, and a chunked one into memory with no ceiling at all.
    set_payload_max_length(limits.bodyMost);
    set_pre_routing_handler([most = limits.bodyMost](const httplib::Request& req, httplib::Response& res) {
        const bool chunked = req.has_header("Transfer-Encoding");
        const auto length = req.get_header_value<std::uint64_t>("Content-Length");
        if (!chunked && length <= most) return HandlerResponse::Unhandled;
        res.status = 413;
        res.set_header("Connection", "close");
        return HandlerResponse::Handled;
    });
    new_task_queue = [limits] { return new BoundedPool(limits.workers, limits.waiting); };
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
    bool ok = false;
    if (BoundedPool::refusing()) {
        static const char busy[] =
            "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
        [[maybe_unused]] const ssize_t n = ::send(sock, busy, sizeof busy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    } else {
        DeadlineStream stream(sock, limits_.requestDeadline);
        std::string ip;
        int port = -1;
        stream.get_remote_ip_and_port(ip, port);
        bool closed = false;
        ok = process_request(stream, true, closed, [&](httplib::Request& req) {
            req.remote_addr = ip;
            req.remote_port = port;
        });
    }
    closeAfterReply(sock);
    return ok;
}

void GuardedServer::closeAfterReply(socket_t sock) {
    // What the client still sends (a body refused unread) is read off for a moment first:
    // closed on unread bytes, the connection would be reset and the reply lost with it.
    ::shutdown(sock, SHUT_WR);
    char sink[4096];
    std::size_t drained = 0;
    pollfd p{sock, POLLIN, 0};
    while (drained < 256 * 1024 && ::poll(&p, 1, 100) > 0) {
        const ssize_t n = ::recv(sock, sink, sizeof sink, 0);
        if (n <= 0) break;
        drained += static_cast<std::size_t>(n);
    }
    ::close(sock);
}

bool GuardedServer::listenWithRoom() {
    // cpp-httplib listens with a backlog of 5, so a flood waits in the kernel, unanswered: with
    // room for more, each is taken at once and answered, if only with 503.
    return ::listen(svr_sock_, 128) == 0;
}

BoundedPool::BoundedPool(std::size_t workers, std::size_t waiting) : waiting_(waiting) {
    for (std::size_t n = 0; n < workers; ++n) {
        threads_.emplace_back([this] {
            for (;;) {
                std::function<void()> job;
                {
                    std::unique_lock<std::mutex> lock(mutex_);
                    ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                    if (jobs_.empty()) return;
                    job = std::move(jobs_.front());
                    jobs_.pop_front();
                }
                job();
            }
        });
    }
}

BoundedPool::~BoundedPool() {
    shutdown();
}

void BoundedPool::enqueue(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (jobs_.size() < waiting_) {
            jobs_.push_back(std::move(fn));
            ready_.notify_one();
            return;
        }
    }
    refusingHere = true;
    fn();
    refusingHere = false;
}

void BoundedPool::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
}

bool BoundedPool::refusing() {
    return refusingHere;
}

std::string escapedForLog(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f || c == '\\') {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace clockserver
