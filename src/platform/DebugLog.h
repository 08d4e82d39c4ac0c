#pragma once
#include <string>
#include <vector>

namespace platform {

// Plain debug lines: written to stderr when echo is on, and kept until the driver takes them.
class DebugLog {
  public:
    bool echo = true;
    void line(std::string text);
    std::vector<std::string> take();
    const std::vector<std::string>& pending() const { return lines_; }

  private:
    std::vector<std::string> lines_;
};

}  // namespace platform
