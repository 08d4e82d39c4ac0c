#include "platform/Task.h"

#include <algorithm>

namespace platform {

namespace {
thread_local Scheduler* currentScheduler = nullptr;
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    destroy();
}

void Task::destroy() {
    if (!handle_) return;
    // A suspended task may sit in the scheduler's lists; take it out before its frame goes.
    if (auto* s = Scheduler::current()) s->forget(handle_);
    handle_.destroy();
    handle_ = {};
}

Scheduler::Scheduler() : previous_(currentScheduler) {
    currentScheduler = this;
}

Scheduler::~Scheduler() {
    currentScheduler = previous_;
}

Scheduler* Scheduler::current() {
    return currentScheduler;
}

void Scheduler::adoptCallingThread() {
    currentScheduler = this;
}

std::uint64_t Scheduler::park(std::coroutine_handle<> h) {
    const auto ticket = nextTicket_++;
    parked_.emplace_back(ticket, h);
    return ticket;
}

bool Scheduler::resumeTicket(std::uint64_t ticket) {
    auto it = std::find_if(parked_.begin(), parked_.end(), [&](auto& p) { return p.first == ticket; });
    if (it == parked_.end()) return false;
    auto h = it->second;
    parked_.erase(it);
    h.resume();
    return true;
}

bool Scheduler::isParked(std::uint64_t ticket) const {
    return std::any_of(parked_.begin(), parked_.end(), [&](auto& p) { return p.first == ticket; });
}

void Scheduler::forget(std::coroutine_handle<> h) {
    std::erase_if(frameWaiters_, [&](auto& p) { return p.second == h; });
    std::erase_if(parked_, [&](auto& p) { return p.second == h; });
}

void Scheduler::resumeFrameWaiters() {
    // Only those waiting when the frame began: a task that waits again inside this call goes on
    // next frame. Each is taken out before it runs, so one task destroying another is safe.
    const std::uint64_t boundary = nextSeq_;
    while (!frameWaiters_.empty() && frameWaiters_.front().first < boundary) {
        auto h = frameWaiters_.front().second;
        frameWaiters_.pop_front();
        h.resume();
    }
}

}  // namespace platform
