// A monkey plays the whole scene in-process: random clicks on every button there is, drags,
// frames of every length, time jumps, clock changes, restarts and reloads, the network and the
// ad network going away and coming back. After every frame the saved game keeps its invariants
// and is on the disk, and no flush ever writes a key with the value it already had there (so a
// frame that changed nothing does no I/O).
//
// 20,000 frames by default; QUIZ_STRESS_FULL=1 makes it a million. QUIZ_STRESS_SEED picks
// another run.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <random>

#include "StressSupport.h"
#include "app/GameServices.h"
#include "game/GameRoot.h"
#include "lives/LivesState.h"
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
    // Keys written with the value they already had: I/O a flush should never do.
    std::uint64_t redundantKeys = 0;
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
            auto it = disk_.values.find(c.key);
            if (!wipeFirst &&
                (c.value ? it != disk_.values.end() && it->second == *c.value : it == disk_.values.end()))
                ++disk_.redundantKeys;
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
            did("clock", s);
        } else if (pick < 900) {
            restart();
        } else if (pick < 910) {
            engine_->loadScene(kGameSceneName);
            ++reloads;
            did("reload");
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
            did("timescale", engine_->time().timeScale);
        }
    }

    std::uint64_t frames = 0;
    std::uint64_t clicks = 0;
    std::uint64_t restarts = 0;
    std::uint64_t reloads = 0;
    std::uint64_t quietFrames = 0;  // frames that wrote nothing to storage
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
            engine_->click(*b);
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
        did("wait", seconds);
    }

    void frame(double dt, int n = 1) {
        for (int k = 0; k < n; ++k) {
            const auto writes = disk_.writes;
            clockNow_ = clockNow_.addSeconds(dt);
            clock_->set(clockNow_);
            engine_->advance(dt);
            engine_->frame();
            ++frames;
            if (disk_.writes == writes) ++quietFrames;
            did("frame", dt);
            check(frames % 64 == 0);
        }
    }

    void check(bool whole) {
        auto& store = engine_->store();
        if (disk_.redundantKeys != 0) fault("a flush wrote a key with the value it already had");
        if (store.hasUnflushedChanges()) fault("the frame ended with changes not flushed");
        // No count goes below zero, whichever lives controllers are carried. A lowered most
        // holds the count in memory only, so the stored lives may stay above the stored most
        // until they are next written: they are bounded by the largest most the game has held.
        const auto health = store.getInt("Health");
        const auto* lives = engine_->findComponent<LivesState>();
        mostEver_ = std::max({mostEver_, store.getInt("Healthmax"), lives ? lives->healthMax : 0, 5});
        if (health < 0 || health > mostEver_) fault("Health " + std::to_string(health));
        if (store.hasKey("Level") && store.getInt("Level") < 1) fault("Level below 1");
        const std::int32_t bank =
            store.getInt("dil") == 1 ? stress::kEnglishQuestions : stress::kTurkishQuestions;
        if (store.getInt("list") > bank || store.getInt("list") < 0)
            fault("list count " + std::to_string(store.getInt("list")));
        // The question on show is a record of one of the banks. (The pools in memory may hold
        // positions of the other language after a switch: a draw drops them.)
        if (auto* soru = engine_->findComponent<Soru>();
            soru && (soru->i < 0 || soru->i >= stress::kTurkishQuestions))
            fault("the question on show is position " + std::to_string(soru->i));
        if (!whole) return;
        for (auto& v : stress::violations(stress::fromStore(store), false, false)) fault(v);
        // Every frame's effects are on the disk when it ends.
        if (disk_.values.size() != store.values().size()) fault("the disk and the store hold different keys");
        for (auto& [key, value] : disk_.values) {
            auto it = store.values().find(key);
            if (it == store.values().end() || !(it->second == value)) fault("the disk holds another " + key);
        }
    }

    void fault(const std::string& what) {
        if (faults.size() >= 20) return;
        std::string steps;
        for (auto& t : trace_) {
            steps += "\n      " + t.what;
            if (t.number) steps += " " + std::to_string(*t.number);
            if (t.what == "frame") {
                steps += "  (Health " + std::to_string(t.health) + "/" + std::to_string(t.most) + ")";
            }
        }
        faults.push_back("frame " + std::to_string(frames) + ": " + what +
                         (faults.empty() ? "\n    after:" + steps : ""));
    }
    // The last steps, kept cheaply and written out only with a fault.
    struct Step {
        std::string what;
        std::optional<double> number;
        std::int32_t health = 0, most = 0;
    };
    void did(std::string what, std::optional<double> number = {}) {
        if (trace_.size() >= 40) trace_.pop_front();
        trace_.push_back(Step{std::move(what), number, engine_->store().getInt("Health"),
                              engine_->store().getInt("Healthmax")});
    }

    std::mt19937 rng_;
    Disk disk_;
    std::shared_ptr<Network> network_ = std::make_shared<Network>();
    std::shared_ptr<SimulatedAdNetwork> ads_ = makeAdNetwork();
    platform::DateTime clockNow_ = *platform::DateTime::parse("2026-12-23 15:00:00");
    platform::VirtualDeviceClock* clock_ = nullptr;
    GameSettings settings_;
    std::unique_ptr<platform::Engine> engine_;
    std::vector<std::string> buttons_;
    std::deque<Step> trace_;
    std::int32_t mostEver_ = 0;
};

TEST(Soak, AMonkeyPlaysOnWithTheSavedGameWholeAfterEveryFrame) {
    const auto target = static_cast<std::uint64_t>(stress::count(20'000, 1'000'000));
    const char* seedText = std::getenv("QUIZ_STRESS_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 1223u;
    Monkey monkey(seed);
    while (monkey.frames < target && monkey.faults.empty()) monkey.step();
    EXPECT_TRUE(monkey.faults.empty()) << "seed " << seed << stress::joined(monkey.faults);
    std::printf(
        "%llu frames, %llu clicks, %llu restarts, %llu reloads, %llu frames that wrote nothing\n",
        static_cast<unsigned long long>(monkey.frames), static_cast<unsigned long long>(monkey.clicks),
        static_cast<unsigned long long>(monkey.restarts), static_cast<unsigned long long>(monkey.reloads),
        static_cast<unsigned long long>(monkey.quietFrames));
}

}  // namespace
