#pragma once
// Resumable tasks: C++20 coroutines run on the main thread.
//
// - The first step runs inside the call that creates the task (no initial suspend).
// - `co_await nextFrame()` waits one frame; `co_await otherTask` waits for it to end;
//   `co_await engine().httpGet(url)` (see Engine.h) waits for a web request's body.
// - A component owns the tasks it starts (Component::startTask); they are destroyed with it,
//   and a destroyed task is never resumed.
// - Tasks waiting for a frame resume at its start, in the order they were suspended; a task
//   waiting for a web request resumes when the reply is handed to the main thread, at the start
//   of the frame after it arrives.
#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <utility>

namespace platform {

class Scheduler;

// How a finished task passes control to the task that waits for it: by returning its handle, or,
// in WebAssembly without tail calls, by resuming it from here (chains of awaited tasks are short).
// Kept out of line there, or the optimiser turns the resume back into a tail call.
#ifdef QUIZ_NO_TAIL_CALLS
[[gnu::noinline]] inline void handOver(std::coroutine_handle<> next) noexcept {
    if (next) next.resume();
}
#else
inline std::coroutine_handle<> handOver(std::coroutine_handle<> next) noexcept {
    return next ? next : std::noop_coroutine();
}
#endif

class Task {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::coroutine_handle<> continuation;
        bool finished = false;

        Task get_return_object() { return Task{Handle::from_promise(*this)}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            auto await_suspend(Handle h) noexcept {
                h.promise().finished = true;
                return handOver(h.promise().continuation);
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool done() const { return !handle_ || handle_.promise().finished; }

    // Awaiting a task waits until it has run to its end.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { handle_.promise().continuation = waiting; }
    void await_resume() const noexcept {}

  private:
    explicit Task(Handle h) : handle_(h) {}
    void destroy();
    Handle handle_;
};

// The main thread's list of coroutines waiting for the next frame or for an outside event.
class Scheduler {
  public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler of the engine running on this thread: nextFrame() waits with it, and a
    // destroyed task is taken out of it.
    static Scheduler* current();
    // Makes this the calling thread's scheduler: an engine built on one thread and handed whole
    // to another (the window builds its game while SDL opens the display) runs its tasks there.
    void adoptCallingThread();

    void waitFrame(std::coroutine_handle<> h) { frameWaiters_.emplace_back(nextSeq_++, h); }
    // An outside wait (a web request): the returned ticket resumes the coroutine later through
    // resumeTicket(), unless the coroutine was destroyed in between.
    std::uint64_t park(std::coroutine_handle<> h);
    bool resumeTicket(std::uint64_t ticket);
    bool isParked(std::uint64_t ticket) const;
    // Called when a coroutine frame is destroyed, so nothing resumes it.
    void forget(std::coroutine_handle<> h);

    // Resumes, in order, every coroutine that was waiting for a frame when the call began.
    void resumeFrameWaiters();
    std::size_t waitingCount() const { return frameWaiters_.size() + parked_.size(); }

  private:
    std::deque<std::pair<std::uint64_t, std::coroutine_handle<>>> frameWaiters_;
    std::uint64_t nextSeq_ = 0;
    std::deque<std::pair<std::uint64_t, std::coroutine_handle<>>> parked_;
    std::uint64_t nextTicket_ = 1;
    Scheduler* previous_ = nullptr;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { Scheduler::current()->waitFrame(h); }
    void await_resume() const noexcept {}
};
inline NextFrame nextFrame() {
    return {};
}

}  // namespace platform
