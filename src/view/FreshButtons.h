#pragma once
// A button that has just come within reach under the pointer takes no press for a moment: a finger
// on its way to what stood there before (the zero-lives notice that vanished as a life came back,
// leaving the next button under it) must not land on a button the player has not seen. The window and the
// page note what is reachable whenever they look at the scene, and ask before a press counts. Keys are not
// held back: a key names its button. Noting allocates only when a button appears.
#include <string>
#include <vector>

#include "view/Input.h"

namespace window {

class FreshButtons {
  public:
    static constexpr double kSettleSeconds = 0.5;

    // The buttons a press can reach now, `now` seconds into the run, with the pointer at (x, y) on
    // the canvas: one new since the last look is noted as appearing now when it appeared under
    // the pointer; elsewhere it was seen coming.
    void look(const std::vector<DrawItem>& items, const std::vector<ScreenAd>& ads, double now, float x,
              float y) {
        for (auto& s : since_) s.seen = false;
        for (const auto& item : items) {
            if (!item.object->widgetAs<platform::Button>() || !reachable(items, ads, *item.object)) continue;
            bool known = false;
            for (auto& s : since_) {
                if (s.name == item.object->name) known = s.seen = true;
            }
            if (!known) {
                const bool underPointer = boxOf(*item.object).contains(x, y);
                since_.push_back({item.object->name, underPointer ? now : -kSettleSeconds, true});
            }
        }
        std::erase_if(since_, [](const Since& s) { return !s.seen; });
    }
    // Whether a press on `o` at `now` comes too soon after it appeared.
    bool fresh(const platform::GameObject& o, double now) const {
        for (const auto& s : since_) {
            if (s.name == o.name) return now - s.at < kSettleSeconds;
        }
        return true;  // not reachable at the last look: it has just appeared
    }

  private:
    struct Since {
        std::string name;
        double at = 0;
        bool seen = false;
    };
    std::vector<Since> since_;
};

}  // namespace window
