#pragma once
// The engine: one scene, its frame loop and the services the game reaches through it.
//
// A frame, in order:
//   0. the ads SDK is told the real time (AdsSdk::beforeFrame), even while it covers the screen;
//   1. work posted from other threads runs (web responses, ad events), in arrival order;
//   2. tasks waiting for a frame resume, in the order they were suspended;
//   3. every component not yet set up runs its set-up; then every frame step, in the order the
//      components were added; then every after-frame step;
//   4. the end of the frame: components removed during it are destroyed (their tasks die with
//      them), a scene reload asked for during it happens, and the store is flushed, so the frame's
//      writes are durable. A click ends the same way, but its writes wait for the next flush.
// Everything runs on the thread that calls frame(); nothing in the game locks. While the ads SDK
// says a full-screen ad covers the screen the game is in the background: frame() runs nothing at
// all (the frame count stays) and clicks reach nothing, so the player comes back to the game as it
// was, with the real time that passed.
//
// What happened is told once, by the component that owns it, through the engine's signal of its
// event (signal<Event>(), platform/Signal.h): synchronously, to the listeners in the order they
// subscribed, each of which dies with the component that subscribed it.
//
// Time: frame time is the real time since the last frame x time scale, at most a third of a
// second; real time since start is unscaled and uncapped. The caller (window, headless driver,
// test) moves real time with advance().
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/AdsSdk.h"
#include "platform/DebugLog.h"
#include "platform/DeviceClock.h"
#include "platform/HitTest.h"
#include "platform/HttpClient.h"
#include "platform/JsonReader.h"
#include "platform/MainThreadQueue.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/RecentRecords.h"
#include "platform/Scene.h"
#include "platform/Signal.h"
#include "platform/SoundPlayer.h"
#include "platform/Task.h"
#include "platform/TextShare.h"

namespace platform {

// The most frame time one frame gets, however long the gap before it.
inline constexpr float kMostFrameTime = 1.0f / 3.0f;

struct TimeState {
    float deltaTime = 0;             // scaled seconds since the frame before, at most kMostFrameTime
    float realtimeSinceStartup = 0;  // unscaled seconds since the engine started
    float timeScale = 1;
    std::int64_t frameCount = 0;
};

// One finished web request, as the dump lists it.
struct HttpRecord {
    std::string url;
    long status = 0;
    bool ok = false;
};

struct EngineServices {
    std::unique_ptr<PreferenceStore> store;        // default: in memory only
    std::unique_ptr<DeviceClock> clock;            // default: the system clock
    std::shared_ptr<HttpClient> http;              // default: no network
    std::shared_ptr<NetworkReachability> network;  // default: no network
    std::shared_ptr<AdsSdk> ads;                   // default: none
    std::shared_ptr<SoundPlayer> sound;            // default: a RecordingSoundPlayer
    std::shared_ptr<JsonReader> json;              // default: reads nothing
    std::shared_ptr<TextShare> share;              // default: a RecordingTextShare
    std::uint64_t seed = 0x5eed;
    bool echoFrameLines = false;  // the debug lines written every frame reach stderr too
};

class Engine {
  public:
    using SceneBuilder = std::function<void(Engine&, GameObject& root)>;

    explicit Engine(EngineServices services = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // ---- scene
    void registerScene(const std::string& name, SceneBuilder builder);
    // Loads at once outside a frame; asked for during a frame, it happens after the frame.
    void loadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // Counts the loads, so what is kept per object knows when the objects were replaced.
    std::uint64_t sceneLoads() const { return sceneLoads_; }
    GameObject& root() { return *root_; }
    // The first object with this name, or null.
    GameObject* find(std::string_view name) const;
    // Every live component, in hook order.
    const std::vector<Component*>& components() const { return order_; }
    template <class T>
    T* findComponent() const {
        return root_->findComponent<T>();
    }

    // ---- frame loop
    void advance(double realSeconds);
    void frame();
    void quit();
    // A player's click on a button: its listeners run now, and a scene reload or a removal they
    // ask for waits until the click is over, so the button is never destroyed under its own click.
    void click(Button& button);
    // The real time of the latest click that landed (-1000 before any): a full-screen ad never
    // comes up within a second of one.
    float lastClickRealtime() const { return lastClick_; }
    // A full-screen ad covers the screen: no frame runs and no click lands.
    bool inBackground() const { return ads_ && ads_->coversScreen(); }
    // Where presses land (HitTest.h): the game says what each object is on screen.
    void setHitRoles(HitRoles roles) { hitRoles_ = std::move(roles); }
    const HitRoles& hitRoles() const { return hitRoles_; }
    // What a press at (x, y), in world units, reaches now.
    Hit hitAt(float x, float y);
    // Why a player's click on this object's button would not reach it ("full-screen ad", "hidden",
    // "not interactable", "covered"), or null when it would. The driver asks before it clicks.
    const char* unreachable(const GameObject& o);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    // Unscaled seconds since `c`'s last frame step, or since its set-up when that came later: what
    // a countdown on real time takes off each frame. It runs while the time scale is 0, covers
    // any gap with no frame, and is never capped.
    float realDeltaTime(const Component& c) const;
    // In a scripted run, the frame waits for outside jobs (web requests) to post their results.
    void setWaitForOutsideWork(std::chrono::milliseconds limit) { waitForOutside_ = limit; }

    // ---- services
    PreferenceStore& store() { return *store_; }
    DeviceClock& clock() { return *clock_; }
    Random& random() { return random_; }
    DebugLog& log() { return log_; }
    MainThreadQueue& mainThread() { return *queue_; }
    Scheduler& scheduler() { return scheduler_; }
    HttpClient& http() { return *http_; }
    NetworkReachability& network() { return *network_; }
    AdsSdk* ads() { return ads_.get(); }
    SoundPlayer& sound() { return *sound_; }
    const JsonReader& json() const { return *json_; }
    TextShare& share() { return *share_; }
    // The one signal of an event type (the events are plain structs in src/events). Made at its
    // first use; it outlives scene reloads, its listeners do not.
    template <class Event>
    Signal<Event>& signal() {
        auto& s = signals_[&signalTypeKey<Event>];
        if (!s) s = std::make_unique<Signal<Event>>();
        return static_cast<Signal<Event>&>(*s);
    }
    // The finished requests since the last take (the most recent ones only; see RecentRecords).
    std::vector<HttpRecord> takeHttpRecords() { return httpRecords_.take(); }

    // `co_await engine.httpGet(url)` waits for the reply; a failed request gives no body.
    class WebRequest {
      public:
        WebRequest(Engine& engine, std::string url) : engine_(engine), url_(std::move(url)) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h);
        std::optional<std::string> await_resume() { return std::move(body_); }

      private:
        Engine& engine_;
        std::string url_;
        std::optional<std::string> body_;
    };
    WebRequest httpGet(std::string url) { return WebRequest(*this, std::move(url)); }

  private:
    friend class GameObject;
    void registerObject(GameObject& o);
    void forgetObject(GameObject& o);
    void attached(Component& c);
    void destroyScene();
    void startPending(const std::vector<Component*>& list);
    void sweep();
    // Removals and a reload that waited for the frame or click to end.
    void endOfStep();

    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<DeviceClock> clock_;
    std::shared_ptr<HttpClient> http_;
    std::shared_ptr<NetworkReachability> network_;
    std::shared_ptr<AdsSdk> ads_;
    std::shared_ptr<SoundPlayer> sound_;
    std::shared_ptr<JsonReader> json_;
    std::shared_ptr<TextShare> share_;
    Random random_;
    DebugLog log_;
    // Shared so that a reply arriving after the engine is gone finds no queue and is dropped.
    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    Scheduler scheduler_;
    TimeState time_;
    double realTime_ = 0;
    double lastFrameRealTime_ = 0;  // real time when the last frame ran
    float lastClick_ = -1000;
    float frameRealtime_ = 0;          // realtimeSinceStartup of the frame now running or last run
    float previousFrameRealtime_ = 0;  // and of the frame before it
    std::chrono::milliseconds waitForOutside_{0};
    RecentRecords<HttpRecord> httpRecords_;
    HitRoles hitRoles_;
    std::vector<ShownObject> shown_;  // the hit test's room, reused

    std::map<std::string, SceneBuilder> builders_;
    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    std::uint64_t sceneLoads_ = 0;
    bool building_ = false;
    bool inFrame_ = false;  // in a frame or a click: reloads and removals wait
    bool sweepNeeded_ = false;
    // Looked up by a view of the name, so a find with a literal builds no text.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, GameObject*, NameHash, std::equal_to<>> byName_;
    std::vector<Component*> order_;
    std::vector<Component*> frameList_;
    std::unordered_map<const char*, std::unique_ptr<SignalBase>> signals_;
    std::unique_ptr<GameObject> root_;  // last: destroyed before the services it uses
};

}  // namespace platform
