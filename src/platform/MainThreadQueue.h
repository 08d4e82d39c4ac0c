#pragma once
// Work finished on another thread (a web response, an ad event) comes back through this queue
// and runs at the start of the next frame, in arrival order.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
  public:
    // Any thread.
    void post(std::function<void()> work);
    // An outside job that will post its result later; the headless driver waits for those.
    void expect();
    void postExpected(std::function<void()> work);
    std::size_t outstanding() const;

    // Main thread: runs everything posted so far. With a wait, first waits (up to the limit)
    // until every expected job has posted, so a scripted run does not depend on thread timing.
    void drain(std::chrono::milliseconds waitForExpected = std::chrono::milliseconds(0));

  private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::function<void()>> work_;
    std::size_t expected_ = 0;
};

}  // namespace platform
