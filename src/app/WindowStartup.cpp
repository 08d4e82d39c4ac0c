#include "app/WindowStartup.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace window {

double msSinceProcessStart() {
    timespec now{};
    if (const char* launched = std::getenv("MEASURE_LAUNCH_NS"); launched && *launched) {
        clock_gettime(CLOCK_REALTIME, &now);
        return (static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec) -
                std::atof(launched)) /
               1e6;
    }
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    for (int k = 3; k < 22 && fields >> field; ++k) {
    }
    double ticks = 0;
    fields >> ticks;
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 -
            ticks / static_cast<double>(sysconf(_SC_CLK_TCK))) *
           1000;
}

void StartPhases::mark(const char* phase) {
    if (!on_) return;
    const double ms = msSinceProcessStart();
    std::lock_guard lock(mutex_);
    marks_.emplace_back(phase, ms);
}

void StartPhases::print(std::ostream& out) const {
    std::lock_guard lock(mutex_);
    auto marks = marks_;
    std::stable_sort(marks.begin(), marks.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    out << "quiz: start phases, ms from the process start:";
    const char* sep = " ";
    for (const auto& [phase, ms] : marks) {
        out << sep << phase << " " << static_cast<double>(static_cast<long long>(ms * 10 + 0.5)) / 10;
        sep = ", ";
    }
    out << "\n";
}

StartPhases& startPhases() {
    static StartPhases phases;
    return phases;
}

}  // namespace window
