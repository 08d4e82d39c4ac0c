#pragma once
// cpp-httplib's server with the limits a service open to any client needs. cpp-httplib 0.11
// times out each read, but a client that sends one byte a second never trips that, and its
// worker pool queues without end: here a whole request must arrive within a deadline, each
// connection carries one request, a body has a ceiling, and connections beyond the workers and
// a short queue are turned away at once with 503.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace clockserver {

struct Limits {
    std::chrono::milliseconds requestDeadline{5000};  // from the first byte read to the reply's last
    std::size_t workers = 8;
    std::size_t waiting = 32;  // connections queued for a worker; one more is refused
    std::size_t bodyMost = 1024;
};

class GuardedServer final : public httplib::Server {
  public:
    explicit GuardedServer(const Limits& limits);
    // After a bind: a longer queue of connections not yet taken.
    bool listenWithRoom();

  private:
    bool process_and_close_socket(socket_t sock) override;
    static void closeAfterReply(socket_t sock);
    Limits limits_;
};

// A fixed set of workers over a queue of bounded length. A job that finds the queue full runs
// at once on the caller's thread, told so by refusing(), and must only turn its client away.
class BoundedPool final : public httplib::TaskQueue {
  public:
    BoundedPool(std::size_t workers, std::size_t waiting);
    ~BoundedPool() override;
    void enqueue(std::function<void()> fn) override;
    void shutdown() override;
    static bool refusing();

  private:
    std::size_t waiting_;
    std::vector<std::thread> threads_;
    std::deque<std::function<void()>> jobs_;
    std::mutex mutex_;
    std::condition_variable ready_;
    bool stopping_ = false;
};

// A request's path for a log line: control bytes and backslashes as \xNN, so a path cannot
// write a line of its own.
std::string escapedForLog(const std::string& text);

}  // namespace clockserver
