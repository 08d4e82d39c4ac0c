#include "platform/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

Engine::Engine(EngineServices services)
    : store_(std::move(services.store)),
      clock_(std::move(services.clock)),
      http_(std::move(services.http)),
      network_(std::move(services.network)),
      ads_(std::move(services.ads)),
      sound_(std::move(services.sound)),
      json_(std::move(services.json)),
      share_(std::move(services.share)),
      random_(services.seed) {
    log_.echoFrameLines = services.echoFrameLines;
    if (!store_) store_ = std::make_unique<PreferenceStore>();
    if (!clock_) clock_ = std::make_unique<SystemDeviceClock>();
    if (!sound_) sound_ = std::make_shared<RecordingSoundPlayer>();
    if (!json_) json_ = std::make_shared<NoJsonReader>();
    if (!share_) share_ = std::make_shared<RecordingTextShare>();
    if (!http_ || !network_) {
        auto none = std::make_shared<NoNetwork>();
        if (!http_) http_ = none;
        if (!network_) network_ = none;
    }
    root_ = std::make_unique<GameObject>(*this, "", nullptr);
}

Engine::~Engine() {
    destroyScene();
    root_.reset();
}

// ---------------------------------------------------------------- scene

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

void Engine::loadScene(const std::string& name) {
    if (!builders_.count(name)) throw std::invalid_argument("no scene named " + name);
    if (inFrame_) {
        pendingScene_ = name;
        return;
    }
    destroyScene();
    ++sceneLoads_;
    sceneName_ = name;
    building_ = true;
    builders_.at(name)(*this, *root_);
    building_ = false;
    // Every creation step of the scene runs before any set-up.
    auto created = order_;
    for (auto* c : created) {
        if (c->destroyed_ || c->created_) continue;
        c->created_ = true;
        c->onCreate();
    }
}

void Engine::destroyScene() {
    for (auto* c : order_) c->destroyed_ = true;
    order_.clear();
    // Tasks go first, so none resumes into a half-destroyed scene.
    std::vector<Task> dying;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        for (auto& c : o.components_) {
            for (auto& t : c->tasks_) dying.push_back(std::move(t));
            c->tasks_.clear();
        }
        for (auto& child : o.children_) collect(*child);
    };
    collect(*root_);
    dying.clear();
    root_->components_.clear();
    root_->children_.clear();
    root_->shown = true;
    root_->rect = {};
    sweepNeeded_ = false;
}

GameObject* Engine::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void Engine::registerObject(GameObject& o) {
    if (!o.name.empty()) byName_.emplace(o.name, &o);
}

void Engine::forgetObject(GameObject& o) {
    auto it = byName_.find(o.name);
    if (it != byName_.end() && it->second == &o) byName_.erase(it);
}

void Engine::attached(Component& c) {
    order_.push_back(&c);
    if (!building_) {
        c.created_ = true;
        c.onCreate();
    }
}

void Engine::sweep() {
    sweepNeeded_ = false;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        std::vector<Task> dying;
        for (auto& c : o.components_) {
            if (!c->destroyed_) continue;
            for (auto& t : c->tasks_) dying.push_back(std::move(t));
            c->tasks_.clear();
        }
        dying.clear();
        std::erase_if(o.components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
        for (auto& child : o.children_) visit(*child);
    };
    visit(*root_);
}

// ---------------------------------------------------------------- frame loop

void Engine::advance(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    realTime_ += realSeconds;
    time_.realtimeSinceStartup = static_cast<float>(realTime_);
}

void Engine::frame() {
    // The ads SDK hears the time first: a video that played to its end closes before the check.
    if (ads_) ads_->beforeFrame(time_.realtimeSinceStartup);
    // Real time has moved on (advance), as when the app is in the background; nothing else happens.
    if (inBackground()) return;
    // Frame time covers all the real time since the last frame that ran (a wait, the background,
    // a full-screen ad), scaled, but never more than a stall may: one long frame must not leap
    // the game forward. Real time itself is never capped.
    const double gap = realTime_ - lastFrameRealTime_;
    lastFrameRealTime_ = realTime_;
    previousFrameRealtime_ = frameRealtime_;
    frameRealtime_ = time_.realtimeSinceStartup;
    time_.deltaTime = std::min(static_cast<float>(gap) * time_.timeScale, kMostFrameTime);
    inFrame_ = true;
    queue_->drain(waitForOutside_);
    scheduler_.resumeFrameWaiters();

    // A snapshot: components added during this frame start in the next one.
    std::vector<Component*>& list = frameList_;
    list.assign(order_.begin(), order_.end());
    startPending(list);
    for (auto* c : list) {
        if (!c->destroyed_ && c->started_) c->onFrame();
    }
    for (auto* c : list) {
        if (!c->destroyed_ && c->started_) c->onAfterFrame();
    }
    inFrame_ = false;
    ++time_.frameCount;

    endOfStep();
    // The one flush of the frame: what any component wrote in it, or the reload's creation steps
    // after it, becomes durable here.
    store_->flush();
}

void Engine::endOfStep() {
    if (sweepNeeded_) sweep();
    if (pendingScene_) {
        auto name = std::move(*pendingScene_);
        pendingScene_.reset();
        loadScene(name);
    }
}

void Engine::startPending(const std::vector<Component*>& list) {
    for (auto* c : list) {
        if (c->destroyed_ || c->started_) continue;
        c->started_ = true;
        c->startedAt_ = time_.realtimeSinceStartup;
        c->onStart();
    }
}

float Engine::realDeltaTime(const Component& c) const {
    // In float, as the time itself is kept, so every component sees the same difference.
    return time_.realtimeSinceStartup - std::max(previousFrameRealtime_, c.startedAt_);
}

void Engine::click(Button& button) {
    // A full-screen ad is over the game: no touch reaches it.
    if (inBackground()) return;
    lastClick_ = time_.realtimeSinceStartup;
    if (inFrame_) {
        button.click();
        return;
    }
    inFrame_ = true;
    // Input comes after the set-ups, as in a frame: a click between a scene load and its first
    // frame must not find components that have not set themselves up.
    std::vector<Component*> pending = order_;
    startPending(pending);
    button.click();
    inFrame_ = false;
    // What the click wrote is flushed with the next frame.
    endOfStep();
}

Hit Engine::hitAt(float x, float y) {
    collectShown(*root_, hitRoles_, shown_);
    return platform::hitAt(shown_, x, y);
}

const char* Engine::unreachable(const GameObject& o) {
    auto* b = o.widgetAs<Button>();
    if (inBackground()) return "full-screen ad";
    if (!o.visible()) return "hidden";
    if (!b || !b->interactable) return "not interactable";
    const HitBox box = hitBoxOf(o);
    const Hit hit = hitAt(box.centreX(), box.centreY());
    return hit.kind == Hit::Kind::Button && hit.object == &o ? nullptr : "covered";
}

void Engine::quit() {
    for (auto* c : std::vector<Component*>(order_)) {
        if (!c->destroyed_) c->onQuit();
    }
    store_->flush();
}

// ---------------------------------------------------------------- web requests

void Engine::WebRequest::await_suspend(std::coroutine_handle<> h) {
    Engine& engine = engine_;
    const std::uint64_t ticket = engine.scheduler_.park(h);
    engine.queue_->expect();
    std::weak_ptr<MainThreadQueue> queue = engine.queue_;
    engine.http_->get(url_, [queue, &engine, ticket, this, url = url_](HttpResponse response) {
        // The engine may be gone by now (the game quit with a request on its way): then nobody waits.
        auto live = queue.lock();
        if (!live) return;
        // Posted work runs only inside the engine's frame, so `engine` is alive whenever it runs.
        live->postExpected([&engine, ticket, this, url, response = std::move(response)]() mutable {
            engine.httpRecords_.push({url, response.status, response.ok});
            // `this` lives in the waiting coroutine's frame: only touch it while that still waits.
            if (!engine.scheduler_.isParked(ticket)) return;
            if (response.ok) body_ = std::move(response.body);
            engine.scheduler_.resumeTicket(ticket);
        });
    });
}

}  // namespace platform
