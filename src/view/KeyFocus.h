#pragma once
// The keyboard's focus: Tab and Shift+Tab move it through what a press can reach now, in reading
// order (top to bottom, then left to right), and Enter or Space press the focused button. It is
// kept by name, since a scene reload replaces the objects and never the names, and it shows as a
// ring once a Tab has moved it. A focus that nothing can reach any more is no focus.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "view/Input.h"

namespace window {

class KeyFocus {
  public:
    // The focused button, while a press could reach it.
    platform::GameObject* focused(const std::vector<DrawItem>& items,
                                  const std::vector<ScreenAd>& ads) const {
        if (name_.empty()) return nullptr;
        for (const auto& item : items) {
            if (item.object->name == name_ && item.object->widgetAs<platform::Button>() &&
                reachable(items, ads, *item.object))
                return item.object;
        }
        return nullptr;
    }
    const std::string& name() const { return name_; }
    // A press of the pointer: the ring goes until the next Tab.
    void clear() { name_.clear(); }
    // The ring put on a button by name (the page's screen reader moved the browser's focus to its
    // control); one no press can reach shows no ring.
    void focusOn(const std::string& name) { name_ = name; }

    // Tab (by +1) or Shift+Tab (by -1): the next reachable button, round the end.
    void move(const std::vector<DrawItem>& items, const std::vector<ScreenAd>& ads, int by) {
        order_.clear();
        for (const auto& item : items) {
            if (item.object->widgetAs<platform::Button>() && reachable(items, ads, *item.object))
                order_.push_back(item.object);
        }
        if (order_.empty()) {
            name_.clear();
            return;
        }
        std::stable_sort(order_.begin(), order_.end(), [](const auto* a, const auto* b) {
            const Box ba = boxOf(*a), bb = boxOf(*b);
            // Boxes whose centres are within a few units share a row.
            if (std::fabs(ba.centreY() - bb.centreY()) > 8) return ba.centreY() < bb.centreY();
            return ba.centreX() < bb.centreX();
        });
        const auto n = static_cast<int>(order_.size());
        int at = -1;
        for (int i = 0; i < n; ++i) {
            if (order_[i]->name == name_) at = i;
        }
        int next = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
        name_ = order_[next]->name;
    }

    // What a key does, with the focus: Enter or Space press the focused button when there is one;
    // Tab moves the focus and reaches nothing itself.
    Hit target(const std::vector<DrawItem>& items, const std::vector<ScreenAd>& ads, KeyAction action) {
        if (action == KeyAction::FocusNext || action == KeyAction::FocusPrevious) {
            // Behind a full-screen ad nothing of the game can take the focus.
            for (const auto& ad : ads) {
                if (fullScreen(ad)) return {};
            }
            move(items, ads, action == KeyAction::FocusNext ? 1 : -1);
            return {};
        }
        if (action == KeyAction::StartOrNext) {
            if (auto* o = focused(items, ads)) return {Hit::Kind::Button, o};
        }
        return keyTarget(items, ads, action);
    }

  private:
    std::string name_;
    std::vector<platform::GameObject*> order_;
};

}  // namespace window
