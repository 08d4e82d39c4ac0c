#pragma once
// The whole game scene in the test process: memory store, virtual device clock, fixed seed.
// Frames advance real time and the device clock together, as the headless driver's `frame` does.
#include <memory>
#include <string>

#include "app/GameServices.h"
#include "game/GameRoot.h"
#include "platform/Engine.h"
#include "services/SimulatedAdNetwork.h"

struct GameHarness {
    platform::VirtualDeviceClock* clock = nullptr;
    std::shared_ptr<SimulatedAdNetwork> ads = makeAdNetwork();
    std::unique_ptr<platform::Engine> engine;
    GameSettings settings;

    // `store` lets a test put keys in the store before the scene starts.
    explicit GameHarness(GameSettings s = {}, const std::string& start = "2026-12-23 15:00:00",
                         std::unique_ptr<platform::PreferenceStore> store = nullptr)
        : settings(std::move(s)) {
        platform::EngineServices services;
        auto c = std::make_unique<platform::VirtualDeviceClock>(*platform::DateTime::parse(start));
        clock = c.get();
        services.clock = std::move(c);
        services.ads = ads;
        services.store = store ? std::move(store) : std::make_unique<platform::PreferenceStore>();
        engine = std::make_unique<platform::Engine>(std::move(services));
        engine->log().echo = false;
        registerGameScene(*engine, settings);
    }

    // A returning player with full lives (5 of 5), so the first-run wipe and the zero-lives gate
    // stay out of a test's way. Write more keys on top before load().
    static std::unique_ptr<platform::PreferenceStore> returningPlayer(
        const std::string& now = "2026-12-23 15:00:00") {
        auto store = std::make_unique<platform::PreferenceStore>();
        store->setInt("yeni1", 1);
        store->setInt("Health", 5);
        store->setInt("Healthmax", 5);
        store->setString("fT", now);
        store->setString("eT", platform::DateTime::parse(now)->addSeconds(60).text());
        return store;
    }

    void load() { engine->loadScene(kGameSceneName); }

    void frame(int n = 1, double dt = 1.0 / 60.0) {
        for (int k = 0; k < n; ++k) {
            runScriptedFrame(*engine, *clock, dt);
        }
    }
    // The app in the background: time passes, no frame runs.
    void wait(double seconds) {
        clock->advance(seconds);
        engine->advance(seconds);
    }

    platform::PreferenceStore& store() { return engine->store(); }
    template <class T>
    T& get() {
        return *engine->findComponent<T>();
    }
    platform::GameObject& object(const std::string& name) { return *engine->find(name); }
    template <class W>
    W& widget(const std::string& name) {
        return *engine->find(name)->widgetAs<W>();
    }
    // Clicks as a player would: only a shown, interactable button reacts.
    bool click(const std::string& name) {
        auto* o = engine->find(name);
        auto* b = o ? o->widgetAs<platform::Button>() : nullptr;
        if (!b || !o->visible() || !b->interactable) return false;
        engine->click(*b);
        return true;
    }
};
