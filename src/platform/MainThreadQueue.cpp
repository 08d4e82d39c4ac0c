#include "platform/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    arrived_.notify_all();
}

void MainThreadQueue::expect() {
    std::lock_guard lock(mutex_);
    ++expected_;
}

void MainThreadQueue::postExpected(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
        if (expected_ > 0) --expected_;
    }
    arrived_.notify_all();
}

std::size_t MainThreadQueue::outstanding() const {
    std::lock_guard lock(mutex_);
    return expected_;
}

void MainThreadQueue::drain(std::chrono::milliseconds waitForExpected) {
    std::vector<std::function<void()>> batch;
    {
        std::unique_lock lock(mutex_);
        if (waitForExpected.count() > 0) {
            arrived_.wait_for(lock, waitForExpected, [&] { return expected_ == 0; });
        }
        batch.swap(work_);
    }
    for (auto& w : batch) w();
}

}  // namespace platform
