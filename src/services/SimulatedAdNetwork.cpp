#include "services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/RecentRecords.h"

namespace {}  // namespace

// What the network's objects share. They hold it weakly, so an object that outlives the network
// (a view kept past shut-down) just stops doing anything.
struct SimulatedAdNetwork::Core {
    bool fill = true;
    double latency = 0;
    double videoLength = 5;
    platform::AdReward reward{"Reward", 1};
    double now = 0;                         // real time of the last beforeFrame()
    platform::RecentRecords<AdCall> calls;  // until the driver takes them
    std::vector<std::string> testIds;       // the only ids it serves

    struct PendingLoad {
        double due = 0;
        bool filled = true;
        std::function<void(bool filled)> complete;
    };
    std::vector<PendingLoad> pending;

    // Full-screen ads now up, in the order they were shown (the last one on top).
    std::vector<std::weak_ptr<platform::AdObject>> fullScreen;

    bool isTestId(const std::string& id) const {
        return std::find(testIds.begin(), testIds.end(), id) != testIds.end();
    }
    void record(std::string call, std::string id) {
        const bool test = isTestId(id);
        calls.push({std::move(call), std::move(id), test});
    }
    // A load of a unit that is not one of the network's test units never fills.
    void schedule(const std::string& unit, std::function<void(bool)> complete) {
        pending.push_back({now + latency, fill && isTestId(unit), std::move(complete)});
    }
    void bringUp(const std::shared_ptr<platform::AdObject>& ad) { fullScreen.push_back(ad); }
    void takeDown(const platform::AdObject* ad) {
        std::erase_if(fullScreen, [&](auto& w) {
            auto p = w.lock();
            return !p || p.get() == ad;
        });
    }
};

namespace {

using Core = SimulatedAdNetwork::Core;

class SimBanner final : public platform::BannerView, public std::enable_shared_from_this<SimBanner> {
  public:
    SimBanner(std::weak_ptr<Core> core, std::string unit, platform::AdSize size,
              platform::AdPosition position)
        : core_(std::move(core)), unit_(std::move(unit)), size_(size), position_(position) {}

    void load(const platform::AdRequest&) override {
        auto c = core_.lock();
        if (!c || destroyed_) return;
        c->record(prefix() + ".load", unit_);
        c->schedule(unit_, [weak = weak_from_this()](bool filled) {
            if (auto self = weak.lock(); self && filled) self->loaded_ = true;
        });
    }
    void show() override {
        call("show", [&] { shown_ = true; });
    }
    void hide() override {
        call("hide", [&] { shown_ = false; });
    }
    void destroy() override {
        call("destroy", [&] {
            destroyed_ = true;
            shown_ = false;
        });
    }

    bool onScreen() const { return shown_ && loaded_ && !destroyed_; }
    // Writes where it is into `a`, reusing its room.
    void place(platform::AdOnScreen& a, float screenW, float screenH) const {
        const bool mrec = size_ == platform::AdSize::MediumRectangle;
        a.kind = mrec ? platform::AdOnScreen::Kind::MediumRectangle : platform::AdOnScreen::Kind::Banner;
        a.adUnitId = unit_;
        a.width = mrec ? 300 : 320;
        a.height = mrec ? 250 : 50;
        a.x = (screenW - a.width) / 2;
        a.y = position_ == platform::AdPosition::Bottom ? screenH - a.height : (screenH - a.height) / 2;
        a.progress = 0;
    }

  private:
    // The dump tells the two sizes apart even when they share a unit id.
    std::string prefix() const {
        return size_ == platform::AdSize::MediumRectangle ? "mediumRectangle" : "banner";
    }
    template <class F>
    void call(const char* what, F&& change) {
        auto c = core_.lock();
        if (!c) return;
        c->record(prefix() + "." + what, unit_);
        if (!destroyed_) change();
    }

    std::weak_ptr<Core> core_;
    std::string unit_;
    platform::AdSize size_;
    platform::AdPosition position_;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

class SimInterstitial final : public platform::InterstitialAd,
                              public std::enable_shared_from_this<SimInterstitial> {
  public:
    enum class State { Unloaded, Loading, Loaded, Showing, Spent };

    SimInterstitial(std::weak_ptr<Core> core, std::string unit)
        : core_(std::move(core)), unit_(std::move(unit)) {}

    void load(const platform::AdRequest&) override {
        auto c = core_.lock();
        if (!c) return;
        c->record("interstitial.load", unit_);
        if (state_ != State::Unloaded) return;  // one interstitial object holds one ad
        state_ = State::Loading;
        c->schedule(unit_, [weak = weak_from_this()](bool filled) {
            auto self = weak.lock();
            if (!self || self->state_ != State::Loading) return;
            self->state_ = filled ? State::Loaded : State::Unloaded;
        });
    }
    bool isLoaded() const override { return state_ == State::Loaded; }
    void show() override {
        auto c = core_.lock();
        if (!c) return;
        c->record("interstitial.show", unit_);
        if (state_ != State::Loaded) return;  // not ready: nothing shows and nothing is raised
        state_ = State::Showing;
        c->bringUp(shared_from_this());
    }
    void destroy() override {
        auto c = core_.lock();
        if (!c) return;
        c->record("interstitial.destroy", unit_);
        if (state_ == State::Showing) c->takeDown(this);
        state_ = State::Spent;
    }

    // The player dismisses it.
    void dismiss(Core& c) {
        if (state_ != State::Showing) return;
        state_ = State::Spent;
        c.takeDown(this);
        closed.raise(shared_from_this(), {});
    }
    State state() const { return state_; }
    const std::string& unit() const { return unit_; }

  private:
    std::weak_ptr<Core> core_;
    std::string unit_;
    State state_ = State::Unloaded;
};

class SimVideo final : public platform::RewardedVideoAd, public std::enable_shared_from_this<SimVideo> {
  public:
    enum class State { Idle, Loading, Ready, Showing };

    explicit SimVideo(std::weak_ptr<Core> core) : core_(std::move(core)) {}

    void load(const platform::AdRequest&, const std::string& adUnitId) override {
        auto c = core_.lock();
        if (!c) return;
        c->record("rewarded.load", adUnitId);
        // A video already on its way, ready or playing stays; there is one video at a time.
        if (state_ != State::Idle) return;
        state_ = State::Loading;
        unit_ = adUnitId;
        const auto generation = ++generation_;
        c->schedule(unit_, [weak = weak_from_this(), generation](bool filled) {
            auto self = weak.lock();
            if (!self || self->generation_ != generation || self->state_ != State::Loading) return;
            self->state_ = filled ? State::Ready : State::Idle;
        });
    }
    bool isLoaded() const override { return state_ == State::Ready; }
    void show() override {
        auto c = core_.lock();
        if (!c) return;
        c->record("rewarded.show", unit_);
        if (state_ != State::Ready) return;
        state_ = State::Showing;
        shownAt_ = c->now;
        earned_ = false;
        c->bringUp(shared_from_this());
    }

    bool showing() const { return state_ == State::Showing; }
    float progress(const Core& c) const {
        if (!showing()) return 0;
        if (earned_) return 1;
        if (c.videoLength <= 0) return 0;
        return static_cast<float>(std::clamp((c.now - shownAt_) / c.videoLength, 0.0, 1.0));
    }
    void playOn(Core& c) {
        if (showing() && !earned_ && c.videoLength > 0 && c.now - shownAt_ >= c.videoLength) earn(c);
    }
    void earn(Core& c) {
        if (!showing() || earned_) return;
        earned_ = true;
        rewarded.raise(shared_from_this(), c.reward);
    }
    void dismiss(Core& c) {
        if (!showing()) return;
        state_ = State::Idle;
        c.takeDown(this);
        closed.raise(shared_from_this(), {});
    }
    const std::string& unit() const { return unit_; }

  private:
    std::weak_ptr<Core> core_;
    State state_ = State::Idle;
    std::string unit_;
    std::uint64_t generation_ = 0;
    double shownAt_ = 0;
    bool earned_ = false;
};

class SimNativeAd final : public platform::CustomNativeTemplateAd {
  public:
    explicit SimNativeAd(std::string templateId) : templateId_(std::move(templateId)) {}
    std::string templateId() const override { return templateId_; }

  private:
    std::string templateId_;
};

class SimNativeLoader final : public platform::CustomNativeAdLoader,
                              public std::enable_shared_from_this<SimNativeLoader> {
  public:
    SimNativeLoader(std::weak_ptr<Core> core, std::string unit, std::vector<std::string> templates)
        : core_(std::move(core)), unit_(std::move(unit)), templates_(std::move(templates)) {}

    void load(const platform::AdRequest&) override {
        auto c = core_.lock();
        if (!c) return;
        c->record("native.load", unit_);
        // The pending load holds the loader, so its event arrives even if the caller let go of it.
        c->schedule(unit_, [self = shared_from_this()](bool filled) {
            if (!filled || self->templates_.empty()) return;
            self->customNativeTemplateAdLoaded.raise(
                self, {std::make_shared<SimNativeAd>(self->templates_.front())});
        });
    }

  private:
    std::weak_ptr<Core> core_;
    std::string unit_;
    std::vector<std::string> templates_;
};

}  // namespace

// What the network reads of what it handed out: the banners, for onScreen(), and its one video.
// (Shown interstitials are found through the core's full-screen list.)
struct SimulatedAdNetworkObjects {
    std::vector<std::weak_ptr<SimBanner>> banners;
    std::shared_ptr<SimVideo> video;
};

namespace {

// The ad classes above use the core, so the list of them extends it down here.
struct CoreWithObjects : Core {
    SimulatedAdNetworkObjects objects;
};

SimulatedAdNetworkObjects& objectsOf(const std::shared_ptr<Core>& core) {
    return static_cast<CoreWithObjects&>(*core).objects;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork() : core_(std::make_shared<CoreWithObjects>()) {
    objectsOf(core_).video = std::make_shared<SimVideo>(core_);
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::setTestIds(std::vector<std::string> ids) {
    core_->testIds = std::move(ids);
}
void SimulatedAdNetwork::setFill(bool fill) {
    core_->fill = fill;
}
void SimulatedAdNetwork::setLatency(double seconds) {
    core_->latency = std::max(0.0, seconds);
}
void SimulatedAdNetwork::setVideoLength(double seconds) {
    core_->videoLength = std::max(0.0, seconds);
}
void SimulatedAdNetwork::setReward(std::string type, double amount) {
    core_->reward = {std::move(type), amount};
}

bool SimulatedAdNetwork::watch() {
    auto& video = *objectsOf(core_).video;
    if (!video.showing()) return false;
    video.earn(*core_);
    return true;
}

bool SimulatedAdNetwork::close() {
    auto& objects = objectsOf(core_);
    while (!core_->fullScreen.empty()) {
        auto top = core_->fullScreen.back().lock();
        if (!top) {
            core_->fullScreen.pop_back();
            continue;
        }
        if (top.get() == objects.video.get()) {
            objects.video->dismiss(*core_);
        } else if (auto* inter = dynamic_cast<SimInterstitial*>(top.get())) {
            inter->dismiss(*core_);
        } else {
            core_->fullScreen.pop_back();
            continue;
        }
        return true;
    }
    return false;
}

void SimulatedAdNetwork::beforeFrame(double realTime) {
    core_->now = realTime;
    // Completions may not schedule more loads (events go through the queues), but stay safe if one does.
    std::vector<Core::PendingLoad> due;
    auto& pending = core_->pending;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->due <= realTime) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : due) load.complete(load.filled);
    objectsOf(core_).video->playOn(*core_);
}

std::vector<platform::AdOnScreen> SimulatedAdNetwork::onScreen() const {
    std::vector<platform::AdOnScreen> out;
    onScreen(out);
    return out;
}

void SimulatedAdNetwork::onScreen(std::vector<platform::AdOnScreen>& out) const {
    auto& objects = objectsOf(core_);
    std::size_t n = 0;
    // The list's elements are written over in place, so their texts keep their room.
    auto next = [&]() -> platform::AdOnScreen& {
        if (n == out.size()) out.emplace_back();
        return out[n++];
    };
    for (auto& weak : objects.banners) {
        if (auto b = weak.lock(); b && b->onScreen()) b->place(next(), screenW_, screenH_);
    }
    for (auto& weak : core_->fullScreen) {
        auto ad = weak.lock();
        if (!ad) continue;
        const bool video = ad.get() == objects.video.get();
        auto* inter = video ? nullptr : dynamic_cast<SimInterstitial*>(ad.get());
        if (!video && !inter) continue;
        platform::AdOnScreen& a = next();
        a.x = a.y = 0;
        a.width = screenW_;
        a.height = screenH_;
        a.kind = video ? platform::AdOnScreen::Kind::RewardedVideo : platform::AdOnScreen::Kind::Interstitial;
        a.adUnitId = video ? objects.video->unit() : inter->unit();
        a.progress = video ? objects.video->progress(*core_) : 0;
    }
    out.resize(n);
}

bool SimulatedAdNetwork::coversScreen() const {
    return std::any_of(core_->fullScreen.begin(), core_->fullScreen.end(),
                       [](const std::weak_ptr<platform::AdObject>& ad) { return !ad.expired(); });
}

std::vector<AdCall> SimulatedAdNetwork::takeCalls() {
    return core_->calls.take();
}

void SimulatedAdNetwork::initialize(const std::string& applicationId) {
    core_->record("sdk.initialize", applicationId);
}

std::shared_ptr<platform::BannerView> SimulatedAdNetwork::createBannerView(const std::string& adUnitId,
                                                                           platform::AdSize size,
                                                                           platform::AdPosition position) {
    auto banner = std::make_shared<SimBanner>(core_, adUnitId, size, position);
    core_->record(size == platform::AdSize::MediumRectangle ? "mediumRectangle.create" : "banner.create",
                  adUnitId);
    auto& banners = objectsOf(core_).banners;
    std::erase_if(banners, [](auto& w) { return w.expired(); });
    banners.push_back(banner);
    return banner;
}

std::shared_ptr<platform::InterstitialAd> SimulatedAdNetwork::createInterstitial(
    const std::string& adUnitId) {
    core_->record("interstitial.create", adUnitId);
    return std::make_shared<SimInterstitial>(core_, adUnitId);
}

platform::RewardedVideoAd& SimulatedAdNetwork::rewardedVideo() {
    return *objectsOf(core_).video;
}

std::shared_ptr<platform::CustomNativeAdLoader> SimulatedAdNetwork::createCustomNativeAdLoader(
    const std::string& adUnitId, const std::vector<std::string>& templateIds) {
    core_->record("native.createLoader", adUnitId);
    return std::make_shared<SimNativeLoader>(core_, adUnitId, templateIds);
}
