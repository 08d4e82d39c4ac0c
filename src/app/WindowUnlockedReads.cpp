#include "app/WindowUnlockedReads.h"

#include <cstdio>

namespace {
thread_local bool unlocked = false;
}  // namespace

// The program's own getc() comes before the C library's for every library loaded (Xlib calls it
// by name); outside an UnlockedReads it is the C library's, lock and all.
extern "C" int getc(std::FILE* file) {
    return unlocked ? getc_unlocked(file) : std::fgetc(file);
}

namespace window {

UnlockedReads::UnlockedReads() {
    unlocked = true;
}
UnlockedReads::~UnlockedReads() {
    unlocked = false;
}

}  // namespace window
