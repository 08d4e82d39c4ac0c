#pragma once
#include <string>
#include <vector>

namespace platform {

// Plain debug lines: written to stderr when echo is on, and kept until the driver takes them.
// A line written every frame stays off stderr unless asked for, so it cannot drown the others.
class DebugLog {
  public:
    bool echo = true;
    bool echoFrameLines = false;  // frame lines reach stderr too (the game's --log)
    void line(std::string text);
    void frameLine(std::string text);
    std::vector<std::string> take();
    const std::vector<std::string>& pending() const { return lines_; }

  private:
    void keep(std::string text, bool toStderr);
    std::vector<std::string> lines_;
};

}  // namespace platform
