#pragma once
// SDL's X11 video, as it starts, reads the locale's compose table (half a megabyte on a UTF-8
// locale) one getc() at a time. Once a process has a second thread the C library locks the FILE
// around every character, for good: with the game's helper thread building the first picture
// meanwhile, that read took some 6 ms more than in a program with one thread. While an
// UnlockedReads lives, getc() on the thread that made it skips the lock. Only FILEs that thread
// opens and reads alone may be read meanwhile (the compose table and the locale's files are
// Xlib's own); getc() on every other thread, and on this one before and after, locks as ever.
namespace window {

class UnlockedReads {
  public:
    UnlockedReads();
    ~UnlockedReads();
    UnlockedReads(const UnlockedReads&) = delete;
    UnlockedReads& operator=(const UnlockedReads&) = delete;
};

}  // namespace window
