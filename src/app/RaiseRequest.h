#pragma once
// A second copy of the game on the same data folder asks the open window to come forward. The
// request is one byte written into a named pipe in the locked folder (prefs.sqlite.raise, mode
// 0600, the player's own): no other user's process can open it, and neither side writes into
// anything else found at that path. The window's listener sleeps in a blocking read on its own
// thread, so waiting costs no wake-up at all. A headless game never listens: nothing answers, and
// the second copy goes on to its message.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

class RaiseListener {
  public:
    // Listens on the folder's pipe, made when it is not there (anything else at its path is renamed
    // aside first). `onRequest` runs on the listener's thread, once for each request that comes.
    // Null when the pipe cannot be made or opened: the window plays on without it.
    static std::unique_ptr<RaiseListener> listen(const std::filesystem::path& dir,
                                                 std::function<void()> onRequest);
    // Wakes the thread and waits for it.
    ~RaiseListener();
    RaiseListener(const RaiseListener&) = delete;
    RaiseListener& operator=(const RaiseListener&) = delete;

  private:
    RaiseListener(int fd, std::function<void()> onRequest);
    void run();

    int fd_;
    std::function<void()> onRequest_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Asks the window that plays on `dir` to come forward; true when one listens there.
bool askToRaise(const std::filesystem::path& dir);

inline constexpr const char* kRaiseRequestName = "prefs.sqlite.raise";
