#pragma once
// The whole game in-process for a returning player, with extra keys seeded before the start.
#include <functional>
#include <memory>

#include "GameHarness.h"
#include "platform/PreferenceStore.h"

struct ProgressGame {
    GameHarness h;

    explicit ProgressGame(const std::function<void(platform::PreferenceStore&)>& seed = {})
        : h(GameSettings{}, "2026-12-23 15:00:00", seeded(seed)) {
        h.load();
        h.frame();
    }

    static std::unique_ptr<platform::PreferenceStore> seeded(
        const std::function<void(platform::PreferenceStore&)>& seed) {
        auto store = GameHarness::returningPlayer();
        if (seed) seed(*store);
        return store;
    }
};
