#pragma once
// How long the window's start takes, phase by phase from the process start, for QUIZ_TIMING=1:
// each phase is marked as it ends (on whichever thread runs it), and the marks are printed in the
// order they came once the first picture is up.
#include <cstdlib>
#include <iosfwd>
#include <mutex>
#include <utility>
#include <vector>

namespace window {

// Since the process started: from MEASURE_LAUNCH_NS (the wall clock in nanoseconds when a
// measuring script started it) when set, else from the kernel's start time, in its ticks.
double msSinceProcessStart();

class StartPhases {
  public:
    // Marks the end of a phase (a name that lives as long as the program); nothing without
    // QUIZ_TIMING.
    void mark(const char* phase);
    // "quiz: start phases, ms from the process start: main 3.1, video 18.0, …".
    void print(std::ostream& out) const;

  private:
    bool on_ = std::getenv("QUIZ_TIMING") != nullptr;
    mutable std::mutex mutex_;
    std::vector<std::pair<const char*, double>> marks_;
};

// The one timeline of this process's start; main() marks its entry.
StartPhases& startPhases();

}  // namespace window
