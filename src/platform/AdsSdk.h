#pragma once
// The mobile ads SDK as the game sees it: banner views, interstitials, the one rewarded video of
// the process and custom native template ad loaders. The simulated network in services/
// implements it; a binding to a real mobile SDK would implement the same classes.
//
// Rules of this layer:
// - Every call comes from the main thread. Loads never block: their outcome arrives later.
// - SDK events may be raised on any thread. A handler is attached together with the queue of the
//   thread that must run it (the engine's main-thread queue), so it always runs there, at the
//   start of the next frame, in the order the events were raised.
// - Attaching a handler gives a token. The handler runs only while the token is held: a component
//   keeps its tokens as members, so a destroyed component's handlers never run, even for events
//   already on their way.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/MainThreadQueue.h"

namespace platform {

// Anything the SDK hands out; the sender of its events.
class AdObject {
  public:
    virtual ~AdObject() = default;
};

// Keeps a handler attached; releasing it (or destroying it) detaches the handler for good.
class AdHandlerToken {
  public:
    AdHandlerToken() = default;
    explicit AdHandlerToken(std::function<void()> detach) : detach_(std::move(detach)) {}
    AdHandlerToken(AdHandlerToken&& o) noexcept : detach_(std::exchange(o.detach_, nullptr)) {}
    AdHandlerToken& operator=(AdHandlerToken&& o) noexcept {
        if (this != &o) {
            release();
            detach_ = std::exchange(o.detach_, nullptr);
        }
        return *this;
    }
    AdHandlerToken(const AdHandlerToken&) = delete;
    AdHandlerToken& operator=(const AdHandlerToken&) = delete;
    ~AdHandlerToken() { release(); }

    bool attached() const { return static_cast<bool>(detach_); }
    void release() {
        if (auto d = std::exchange(detach_, nullptr)) d();
    }

  private:
    std::function<void()> detach_;
};

// One kind of SDK event, carrying its sender and an argument record.
template <class Args>
class AdEvent {
  public:
    using Handler = std::function<void(const std::shared_ptr<AdObject>& sender, const Args& e)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    // Main thread. The handler runs through `queue` for every event raised while the token is held.
    [[nodiscard]] AdHandlerToken attach(MainThreadQueue& queue, Handler handler) {
        auto entry = std::make_shared<Entry>(&queue, std::move(handler));
        {
            std::lock_guard lock(registry_->mutex);
            registry_->entries.push_back(entry);
        }
        return AdHandlerToken([weakRegistry = std::weak_ptr<Registry>(registry_), entry] {
            entry->attached.store(false);
            if (auto r = weakRegistry.lock()) {
                std::lock_guard lock(r->mutex);
                std::erase(r->entries, entry);
            }
        });
    }

    // Any thread: hands the event to every handler attached now, each on its own queue.
    void raise(std::shared_ptr<AdObject> sender, Args e) {
        std::vector<std::shared_ptr<Entry>> targets;
        {
            std::lock_guard lock(registry_->mutex);
            targets = registry_->entries;
        }
        for (auto& entry : targets) {
            entry->queue->post([entry, sender, e] {
                // Detached after the event was raised: the component is gone, so is the work.
                if (entry->attached.load()) entry->handler(sender, e);
            });
        }
    }

    std::size_t handlerCount() const {
        std::lock_guard lock(registry_->mutex);
        return registry_->entries.size();
    }

  private:
    struct Entry {
        Entry(MainThreadQueue* q, Handler h) : queue(q), handler(std::move(h)) {}
        MainThreadQueue* queue;
        Handler handler;
        std::atomic<bool> attached{true};
    };
    struct Registry {
        mutable std::mutex mutex;
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<Registry> registry_ = std::make_shared<Registry>();
};

// A request with no extras: no keywords, no test devices, no targeting.
struct AdRequest {};

struct AdEventArgs {};

// What a rewarded video grants, as the network reports it.
struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdSize {
    Banner,           // standard banner, 320 x 50 density-independent pixels
    MediumRectangle,  // 300 x 250 density-independent pixels
};

enum class AdPosition { Bottom, Center };

class BannerView : public AdObject {
  public:
    // Fills the view in the background; a shown view displays the ad once it has arrived.
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    // The ad stays for a later show.
    virtual void hide() = 0;
    // Takes the view off the screen for good.
    virtual void destroy() = 0;
};

class InterstitialAd : public AdObject {
  public:
    // Raised when the shown interstitial is dismissed.
    AdEvent<AdEventArgs> closed;

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Asked before its load has completed, it shows nothing and raises no closed event.
    virtual void show() = 0;
    virtual void destroy() = 0;
};

// The SDK holds exactly one of these per process; it outlives every scene.
class RewardedVideoAd : public AdObject {
  public:
    // Raised once a shown video has played far enough to earn the reward.
    AdEvent<AdReward> rewarded;
    // Raised when the video is dismissed, whether the reward was earned or not.
    AdEvent<AdEventArgs> closed;

    virtual void load(const AdRequest& request, const std::string& adUnitId) = 0;
    // True while a video is ready: false before its load completes, after a failed load, and
    // once it has been shown.
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class CustomNativeTemplateAd : public AdObject {
  public:
    virtual std::string templateId() const = 0;
};

struct CustomNativeAdEventArgs {
    std::shared_ptr<CustomNativeTemplateAd> nativeAd;
};

class CustomNativeAdLoader : public AdObject {
  public:
    // Raised with the ad once it has arrived.
    AdEvent<CustomNativeAdEventArgs> customNativeTemplateAdLoaded;

    // Loads one ad in the background. The SDK keeps the loader alive until the load is over, so
    // the caller need not hold on to it.
    virtual void load(const AdRequest& request) = 0;
};

// An ad the SDK shows over the game now, for a front end that draws it: where it sits, in layout
// units of the 405 x 720 canvas (top-left corner and size), and how far a video has played.
struct AdOnScreen {
    enum class Kind { Banner, MediumRectangle, Interstitial, RewardedVideo } kind = Kind::Banner;
    std::string adUnitId;
    float x = 0, y = 0, width = 0, height = 0;
    float progress = 0;  // rewarded video: 0 to 1 of its play time
};

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;

    // Sets the SDK up for the application; no completion is awaited.
    virtual void initialize(const std::string& applicationId) = 0;
    virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    // A new, unloaded interstitial on every call.
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    // The same object on every call, for the life of the process.
    virtual RewardedVideoAd& rewardedVideo() = 0;
    virtual std::shared_ptr<CustomNativeAdLoader> createCustomNativeAdLoader(
        const std::string& adUnitId, const std::vector<std::string>& templateIds) = 0;
    // An interstitial or a rewarded video covers the whole screen. On a phone that puts the game
    // in the background: the engine runs no frame until it is gone.
    virtual bool coversScreen() const { return false; }

    // What the front end draws and takes clicks for. An SDK that puts its own views over the game
    // lists nothing here and closes its ads itself.
    // The ads shown now, into `out`, reusing its room (asked every frame, it should not allocate).
    virtual void onScreen(std::vector<AdOnScreen>& out) const { out.clear(); }
    // The screen the front end lays the game out on, in the units of onScreen's boxes (a tall
    // 405 x 720 or a wide 720 x 405): a banner sits at its bottom, a full-screen ad fills it.
    virtual void setScreenSize(float width, float height) {
        (void)width;
        (void)height;
    }
    // The player pressed the close control of the full-screen ad on top; false when none shows.
    virtual bool closeShown() { return false; }
    // Called by the engine before every frame, also one the background skips, with the real time
    // since start: an SDK that keeps time on the game's clock (the simulated one) moves on here.
    virtual void beforeFrame(double realTime) { (void)realTime; }
};

// Builds a loader the way mobile SDKs do: the ad unit, then the templates it asks for.
class AdLoaderBuilder {
  public:
    explicit AdLoaderBuilder(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    // No click handler: the game reports no clicks on native ads.
    AdLoaderBuilder& forCustomNativeAd(std::string templateId) {
        templateIds_.push_back(std::move(templateId));
        return *this;
    }
    std::shared_ptr<CustomNativeAdLoader> build(AdsSdk& sdk) const {
        return sdk.createCustomNativeAdLoader(adUnitId_, templateIds_);
    }

  private:
    std::string adUnitId_;
    std::vector<std::string> templateIds_;
};

}  // namespace platform
