#pragma once
// The whole game scene for a benchmark: every component (the network and frame clocks too), a
// virtual clock, a world clock that answers at once, and a store in memory or in a real SQLite
// file. Built like tests/support/GameHarness.h, with the network the clocks need.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "game/GameRoot.h"
#include "platform/Engine.h"
#include "quiz/DataEn.h"
#include "quiz/Database.h"
#include "services/SimulatedAdNetwork.h"
#include "services/SqliteStorage.h"

namespace bench {

inline constexpr const char* kStart = "2026-12-23 15:00:00";

// A data folder of its own under the system's temporary folder.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("quiz-bench-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// The world clock and the reachability probe answer at once, on the calling thread.
class InstantNetwork final : public platform::HttpClient, public platform::NetworkReachability {
  public:
    void get(const std::string&, std::function<void(platform::HttpResponse)> done) override {
        done(platform::HttpResponse{
            true, 200, R"({"currentDateTime":"2026-12-23T12:00Z","dayOfTheWeek":"Wednesday"})", {}});
    }
    bool reachable() const override { return true; }
};

// Wraps the real storage: times every write, counts the keys it wrote, and as the baseline
// (rewriteAll) writes every key of the store at every flush, as a store without change
// tracking would.
class MeasuredBackend final : public platform::StorageBackend {
  public:
    MeasuredBackend(std::unique_ptr<platform::StorageBackend> inner, bool rewriteAll)
        : inner_(std::move(inner)), rewriteAll_(rewriteAll) {}

    std::map<std::string, platform::StoredValue> loadAll() override {
        auto all = inner_->loadAll();
        mirror_ = all;
        return all;
    }
    bool write(const std::vector<platform::StoreChange>& changes, bool wipeFirst) override {
        if (wipeFirst) mirror_.clear();
        for (auto& c : changes) {
            if (c.value) {
                mirror_[c.key] = *c.value;
            } else {
                mirror_.erase(c.key);
            }
        }
        if (!rewriteAll_) return timed(changes, wipeFirst);
        return rewriteEverything(wipeFirst);
    }
    std::string lastError() const override { return inner_->lastError(); }

    // The baseline's flush: every key, whether it changed or not.
    bool rewriteEverything(bool wipeFirst = false) {
        std::vector<platform::StoreChange> all;
        all.reserve(mirror_.size());
        for (auto& [k, v] : mirror_) all.push_back({k, v});
        return timed(all, wipeFirst);
    }

    std::uint64_t writes = 0;
    std::uint64_t keysWritten = 0;
    double seconds = 0;

  private:
    bool timed(const std::vector<platform::StoreChange>& changes, bool wipeFirst) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = inner_->write(changes, wipeFirst);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++writes;
        keysWritten += changes.size();
        return ok;
    }

    std::unique_ptr<platform::StorageBackend> inner_;
    bool rewriteAll_;
    std::map<std::string, platform::StoredValue> mirror_;
};

// The keys of a returning player with full lives, so neither the first-run wipe nor the
// zero-lives gate gets in the way.
inline void seedReturningPlayer(platform::PreferenceStore& store) {
    if (store.getInt("yeni1") == 1) return;
    store.setInt("yeni1", 1);
    store.setInt("yeni", 1);
    store.setInt("Health", 5);
    store.setInt("Healthmax", 5);
    store.setString("fT", kStart);
    store.setString("eT", platform::DateTime::parse(kStart)->addSeconds(60).text());
    store.flush();
}

// A store on `file` (SQLite, WAL), measured; `backend` receives the wrapper.
inline std::unique_ptr<platform::PreferenceStore> sqliteStore(const std::filesystem::path& file,
                                                              bool rewriteAll, MeasuredBackend** backend) {
    auto measured = std::make_unique<MeasuredBackend>(std::make_unique<SqliteStorage>(file), rewriteAll);
    if (backend) *backend = measured.get();
    auto store = std::make_unique<platform::PreferenceStore>(std::move(measured));
    seedReturningPlayer(*store);
    return store;
}

inline GameSettings everyComponent() {
    GameSettings s;
    s.withNetworkClock = true;
    s.withFrameClock = true;
    return s;
}

struct Scene {
    platform::VirtualDeviceClock* clock = nullptr;
    std::shared_ptr<SimulatedAdNetwork> ads = makeAdNetwork();
    std::unique_ptr<platform::Engine> engine;
    GameSettings settings;

    // A null store means a returning player's store in memory.
    explicit Scene(std::unique_ptr<platform::PreferenceStore> store = nullptr,
                   GameSettings s = everyComponent())
        : settings(std::move(s)) {
        if (!store) {
            store = std::make_unique<platform::PreferenceStore>();
            seedReturningPlayer(*store);
        }
        platform::EngineServices services;
        auto c = std::make_unique<platform::VirtualDeviceClock>(*platform::DateTime::parse(kStart));
        clock = c.get();
        services.clock = std::move(c);
        auto net = std::make_shared<InstantNetwork>();
        services.http = net;
        services.network = net;
        services.ads = ads;
        services.store = std::move(store);
        services.seed = 1;
        engine = std::make_unique<platform::Engine>(std::move(services));
        engine->log().echo = false;
        registerGameScene(*engine, settings);
        engine->loadScene(kGameSceneName);
    }

    void frame(int n = 1, double dt = 1.0 / 60.0) {
        for (int k = 0; k < n; ++k) {
            runScriptedFrame(*engine, *clock, dt);
        }
    }
    bool click(const std::string& name) {
        auto* o = engine->find(name);
        auto* b = o ? o->widgetAs<platform::Button>() : nullptr;
        if (!b || !o->visible() || !b->interactable) return false;
        engine->click(*b);
        return true;
    }
    bool shown(const std::string& name) const {
        auto* o = engine->find(name);
        return o && o->shown;
    }
    platform::PreferenceStore& store() { return engine->store(); }
};

// Forgets the class-wide banks, so the next scene load builds them again as a new process does.
inline void forgetBanks() {
    Database::sorus.clear();
    Database::sorus.shrink_to_fit();
    DataEn::sorus.clear();
    DataEn::sorus.shrink_to_fit();
}

}  // namespace bench
