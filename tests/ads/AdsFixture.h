#pragma once
// The whole scene with a returning player, the panels the ad components watch, and the calls the
// game made on the simulated network.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "game/SceneKit.h"
#include "quiz/Buttons.h"

class AdsTest : public ::testing::Test {
  protected:
    explicit AdsTest(std::unique_ptr<platform::PreferenceStore> store = GameHarness::returningPlayer())
        : h(GameSettings{}, "2026-12-23 15:00:00", std::move(store)) {}

    // Loads the scene and runs the set-up frame and the one in which the first loads arrive, then
    // forgets the calls they made.
    void start() {
        h.load();
        h.frame(2);
        adoptPanels();
        calls.clear();
        h.ads->takeCalls();
    }

    // Until the quiz view has them, the test gives the hub its panels itself.
    void adoptPanels() {
        auto& hub = h.get<Buttons>();
        auto& canvas = *h.engine->find(kCanvasName);
        if (!hub.panel) hub.panel = &scenekit::object(canvas, "Buttons.panel", false);
        if (!hub.levelUp) hub.levelUp = &scenekit::object(canvas, "Buttons.levelUp", false);
        if (!hub.rewardButton) hub.rewardButton = &scenekit::button(*hub.levelUp, "Buttons.rewardButton");
    }

    platform::GameObject& panel() { return *h.get<Buttons>().panel; }
    platform::GameObject& levelUp() { return *h.get<Buttons>().levelUp; }
    platform::Button& rewardButton() { return *h.get<Buttons>().rewardButton; }
    platform::Button& upButton() { return h.widget<platform::Button>("RewardedVideo.upButton"); }

    void frame(int n = 1, double dt = 1.0 / 60.0) {
        h.frame(n, dt);
        auto more = h.ads->takeCalls();
        calls.insert(calls.end(), more.begin(), more.end());
    }
    // Calls named `name` since the last time they were cleared.
    int count(const std::string& name) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](auto& c) { return c.call == name; }));
    }
    int onScreen(platform::AdOnScreen::Kind kind) const {
        auto all = h.ads->onScreen();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](auto& a) { return a.kind == kind; }));
    }

    GameHarness h;
    std::vector<AdCall> calls;
};
