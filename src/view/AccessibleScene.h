#pragma once
// The scene as a screen reader meets it, for the page to mirror in its accessibility tree: the
// controls a press reaches now, each with the name a player hears in the current language and its
// box, in reading order (as the keyboard's focus ring moves); and what to say as it happens (a
// question with its two answers, the result, the countdown at ten and at five seconds, the lives
// and the rank when they change). Nothing here draws; a frame that changed none of it builds no
// text.
#include <cstdint>
#include <string>
#include <vector>

#include "view/Input.h"

namespace window {

struct AccessibleControl {
    std::string name;   // the scene name: the page activates the control by it
    std::string label;  // what a screen reader says
    Box box;            // on the canvas, in layout units
    bool operator==(const AccessibleControl& o) const {
        return name == o.name && label == o.label && box.x == o.box.x && box.y == o.box.y &&
               box.w == o.box.w && box.h == o.box.h;
    }
};

// The name of the control that closes a full-screen ad, which is no scene object.
inline constexpr const char* kAdCloseName = "adClose";

class AccessibleScene {
  public:
    // Reads the scene after a frame; true when the controls, the language or the announcement
    // changed.
    bool update(platform::Engine& engine, const std::vector<DrawItem>& items,
                const std::vector<ScreenAd>& ads);

    const std::vector<AccessibleControl>& controls() const { return controls_; }
    // "tr" or "en": the language the game speaks now.
    const char* lang() const { return dil_ == 1 ? "en" : "tr"; }
    // What to say now; the count grows with each, so the same words twice are said twice.
    const std::string& announcement() const { return announcement_; }
    std::uint64_t announcements() const { return announced_; }

  private:
    void say(const std::string& words);

    std::vector<AccessibleControl> controls_, next_;
    std::int32_t dil_ = 0;
    std::string announcement_, pending_;
    std::uint64_t announced_ = 0;
    bool started_ = false;
    // What was last said of each, so only a change is said.
    std::string question_, verdict_, lives_, rank_;  // rank_: the badge's sprite
    bool levelPanel_ = false;                        // the level panel was up at the last look
    int secondsBand_ = 0;  // 2 above ten seconds, 1 at ten or less, 0 at five or less
};

}  // namespace window
