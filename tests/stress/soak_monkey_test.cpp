// A monkey plays the whole scene in-process: random clicks on every button there is, drags,
// frames of every length, time jumps, clock changes, restarts and reloads, the network and the
// ad network going away and coming back. After every frame the saved game keeps its invariants,
// and a frame whose store ended as it began wrote nothing to storage.
//
// 20,000 frames by default; QUIZ_STRESS_FULL=1 makes it a million. QUIZ_STRESS_SEED picks
// another run.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <random>

#include "StressSupport.h"
#include "game/GameRoot.h"
#include "platform/Engine.h"
#include "quiz/Soru.h"
#include "services/SimulatedAdNetwork.h"

namespace {

using platform::StoredValue;

// The store's storage: a map that outlives every process of the run, counting its writes.
struct Disk {
    std::map<std::string, StoredValue> values;
    std::uint64_t writes = 0;
    std::uint64_t wipes = 0;
};

class DiskBackend final : public platform::StorageBackend {
  public:
    explicit DiskBackend(Disk& disk) : disk_(disk) {}
    std::map<std::string, StoredValue> loadAll() override { return disk_.values; }
    bool write(const std::vector<platform::StoreChange>& changes, bool wipeFirst) override {
        ++disk_.writes;
        if (wipeFirst) ++disk_.wipes;
        if (wipeFirst) disk_.values.clear();
        for (auto& c : changes) {
            if (c.value) {
                disk_.values[c.key] = *c.value;
            } else {
                disk_.values.erase(c.key);
            }
        }
        return true;
    }
    std::string lastError() const override { return {}; }

  private:
    Disk& disk_;
};

// The world clock answers with the device clock less three hours (a device three hours east of
// UTC), the probe with a page; both fail while the network is off.
class Network final : public platform::HttpClient, public platform::NetworkReachability {
  public:
    bool on = true;
    std::function<platform::DateTime()> now;
    void get(const std::string& url, std::function<void(platform::HttpResponse)> done) override {
        if (!on) {
            done(platform::HttpResponse{false, 0, {}, "network off"});
            return;
        }
        if (url.find("utc") == std::string::npos) {
            done(platform::HttpResponse{true, 200, "<html></html>", {}});
            return;
        }
        auto text = now().addSeconds(-3 * 3600).text();
        text[10] = 'T';
        done(platform::HttpResponse{true, 200, "{\"currentDateTime\":\"" + text.substr(0, 16) + "Z\"}", {}});
    }
    bool reachable() const override { return on; }
};

class Monkey {
  public:
    explicit Monkey(unsigned seed) : rng_(seed) {
        network_->now = [this] { return clockNow_; };
        start();
        frame(1.0 / 60.0);
    }

    void step() {
        const unsigned pick = rng_() % 1000;
        if (pick < 450) {
            clickSomething();
            frame(dtOf(rng_()));
        } else if (pick < 800) {
            frame(dtOf(rng_()), 1 + static_cast<int>(rng_() % 4));
        } else if (pick < 830) {
            drag();
        } else if (pick < 860) {
            wait(static_cast<double>(rng_() % 900));
        } else if (pick < 885) {
            const double s = static_cast<double>(static_cast<int>(rng_() % 14400) - 7200);
            clockNow_ = clockNow_.addSeconds(s);
            clock_->set(clockNow_);
            did("clock " + std::to_string(s));
        } else if (pick < 900) {
            restart();
        } else if (pick < 910) {
            engine_->loadScene(kGameSceneName);
            ++reloads;
            did("reload");
            // A click before the scene's first frame doubles the question pool (a known fault,
            // soak_findings_test.cpp); the monkey lets the set-ups run first.
            frame(1.0 / 60.0);
        } else if (pick < 940) {
            network_->on = !network_->on;
            did(network_->on ? "net on" : "net off");
        } else if (pick < 960) {
            const bool fill = rng_() % 2 == 0;
            ads_->setFill(fill);
            did(fill ? "ads fill on" : "ads fill off");
        } else if (pick < 990) {
            const bool watch = rng_() % 2;
            watch ? ads_->watch() : ads_->close();
            did(watch ? "ads watch" : "ads close");
        } else {
            engine_->time().timeScale = rng_() % 3 == 0 ? 0.0f : 1.0f;
            did("timescale " + std::to_string(engine_->time().timeScale));
        }
    }

    std::uint64_t frames = 0;
    std::uint64_t clicks = 0;
    std::uint64_t restarts = 0;
    std::uint64_t reloads = 0;
    std::uint64_t quietFrames = 0;  // frames whose store ended as it began
    std::vector<std::string> faults;

  private:
    static double dtOf(unsigned r) {
        switch (r % 10) {
            case 0:
                return 0;
            case 1:
                return 0.5;
            case 2:
                return 2.0;
            default:
                return 1.0 / 60.0;
        }
    }

    void start() {
        settings_ = GameSettings{};
        settings_.withNetworkClock = rng_() % 3 == 0;
        settings_.withFrameClock = rng_() % 3 == 0;
        settings_.worldClockUrl = "http://127.0.0.1:9/api/json/utc/now";
        settings_.probeUrl = "http://127.0.0.1:9/";
        platform::EngineServices services;
        auto c = std::make_unique<platform::VirtualDeviceClock>(clockNow_);
        clock_ = c.get();
        services.clock = std::move(c);
        services.http = network_;
        services.network = network_;
        services.ads = ads_;
        services.store = std::make_unique<platform::PreferenceStore>(std::make_unique<DiskBackend>(disk_));
        services.seed = rng_();
        engine_ = std::make_unique<platform::Engine>(std::move(services));
        engine_->log().echo = false;
        registerGameScene(*engine_, settings_);
        engine_->loadScene(kGameSceneName);
        buttons_.clear();
        collectButtons(engine_->root());
    }

    void restart() {
        engine_->quit();
        engine_.reset();
        ++restarts;
        start();
        did(std::string("restart") + (settings_.withNetworkClock ? " --with-network-clock" : "") +
            (settings_.withFrameClock ? " --with-frame-clock" : ""));
        frame(1.0 / 60.0);
    }

    void collectButtons(const platform::GameObject& o) {
        if (o.widgetAs<platform::Button>()) buttons_.push_back(o.name);
        for (auto& child : o.children()) collectButtons(*child);
    }

    void clickSomething() {
        // The answer and question buttons most, so questions get answered; everything else too.
        static const char* often[] = {"Buttons.baslaButton", "Buttons.yeniSoruButton", "Buttons.tr",
                                      "Buttons.fa",          "Buttons.closeLevel",     "langTr"};
        const std::string name =
            rng_() % 3 ? often[rng_() % std::size(often)] : buttons_[rng_() % buttons_.size()];
        auto* o = engine_->find(name);
        auto* b = o ? o->widgetAs<platform::Button>() : nullptr;
        if (b && o->visible() && b->interactable) {
            b->click();
            ++clicks;
            did("click " + name);
        }
    }

    void drag() {
        auto* o = engine_->find("RankScrool.panel");
        if (!o || !o->drag || !o->visible()) return;
        if (o->drag->begin) o->drag->begin();
        did("drag RankScrool.panel");
        const float dx = static_cast<float>(static_cast<int>(rng_() % 801) - 400);
        for (int n = 0; n < 5; ++n) {
            o = engine_->find("RankScrool.panel");
            if (!o || !o->drag) return;
            if (o->drag->move) o->drag->move(dx / 5, 0);
            frame(1.0 / 60.0);
        }
        o = engine_->find("RankScrool.panel");
        if (o && o->drag && o->drag->end) o->drag->end();
    }

    void wait(double seconds) {
        clockNow_ = clockNow_.addSeconds(seconds);
        clock_->set(clockNow_);
        engine_->advance(seconds);
        did("wait " + std::to_string(seconds));
    }

    void frame(double dt, int n = 1) {
        for (int k = 0; k < n; ++k) {
            const auto before = engine_->store().values();
            // A click between frames may have written keys that this frame's flush saves; a wipe
            // (the new-game reset) rewrites the store even when it comes back the same.
            const bool pending = engine_->store().hasUnflushedChanges();
            const auto writes = disk_.writes;
            const auto wipes = disk_.wipes;
            clockNow_ = clockNow_.addSeconds(dt);
            clock_->set(clockNow_);
            engine_->advance(dt);
            ads_->beforeFrame(engine_->time().realtimeSinceStartup);
            engine_->frame();
            ++frames;
            did("frame 1 " + std::to_string(dt) + "  (Health " +
                std::to_string(engine_->store().getInt("Health")) + "/" +
                std::to_string(engine_->store().getInt("Healthmax")) + ", Achievement " +
                std::to_string(engine_->store().getFloat("Achievement")) + ")");
            check(before, pending || disk_.wipes != wipes, writes);
        }
    }

    void check(const std::unordered_map<std::string, StoredValue>& before, bool pending,
               std::uint64_t writes) {
        auto& store = engine_->store();
        if (!pending && store.values() == before) {
            ++quietFrames;
            if (disk_.writes != writes) fault("a frame that changed nothing wrote to storage");
        }
        if (store.hasUnflushedChanges()) fault("the frame ended with changes not flushed");
        // The disk holds what the store holds: every frame's effects are durable when it ends.
        if (disk_.values.size() != store.values().size()) fault("the disk and the store differ in size");
        // A life can be spent after the zero-lives gate in the same frame (a wrong answer scored
        // at zero lives, since the answer buttons answer while no question runs; the network
        // clock's first-run reset of the achievement): the lives may read -1 at the end of a
        // frame, never less, since the next frame's gate puts them back to 0 first.
        for (auto& v : stress::violations(stress::fromStore(store), false, false)) fault(v);
        const auto health = store.getInt("Health");
        const auto most = store.getInt("Healthmax");
        if (health < -1 || health > std::max(most, 5)) fault("Health " + std::to_string(health));
        // The question on show is a record of one of the banks. (The pools in memory may hold
        // positions of the other language after a switch: a draw drops them.)
        if (auto* soru = engine_->findComponent<Soru>();
            soru && (soru->i < 0 || soru->i >= stress::kTurkishQuestions))
            fault("the question on show is position " + std::to_string(soru->i));
    }

    void fault(const std::string& what) {
        if (faults.size() >= 20) return;
        std::string steps;
        for (auto& t : trace_) steps += "\n      " + t;
        faults.push_back("frame " + std::to_string(frames) + ": " + what +
                         (faults.empty() ? "\n    after:" + steps : ""));
    }
    void did(std::string what) {
        trace_.push_back(std::move(what));
        if (trace_.size() > 40) trace_.pop_front();
    }

    std::mt19937 rng_;
    Disk disk_;
    std::shared_ptr<Network> network_ = std::make_shared<Network>();
    std::shared_ptr<SimulatedAdNetwork> ads_ = std::make_shared<SimulatedAdNetwork>();
    platform::DateTime clockNow_ = *platform::DateTime::parse("2026-12-23 15:00:00");
    platform::VirtualDeviceClock* clock_ = nullptr;
    GameSettings settings_;
    std::unique_ptr<platform::Engine> engine_;
    std::vector<std::string> buttons_;
    std::deque<std::string> trace_;
};

TEST(Soak, AMonkeyPlaysOnWithTheSavedGameWholeAfterEveryFrame) {
    const auto target = static_cast<std::uint64_t>(stress::count(20'000, 1'000'000));
    const char* seedText = std::getenv("QUIZ_STRESS_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 1223u;
    Monkey monkey(seed);
    while (monkey.frames < target && monkey.faults.empty()) monkey.step();
    EXPECT_TRUE(monkey.faults.empty()) << "seed " << seed << stress::joined(monkey.faults);
    std::printf(
        "%llu frames, %llu clicks, %llu restarts, %llu reloads, %llu frames that changed nothing\n",
        static_cast<unsigned long long>(monkey.frames), static_cast<unsigned long long>(monkey.clicks),
        static_cast<unsigned long long>(monkey.restarts), static_cast<unsigned long long>(monkey.reloads),
        static_cast<unsigned long long>(monkey.quietFrames));
}

}  // namespace
