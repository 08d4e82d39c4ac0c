#include "web/WebApp.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "game/GameRoot.h"
#include "game/Motion.h"
#include "setup/GameSetup.h"
#include "view/FramePace.h"
#include "view/ScreenAds.h"
#include "view/ScreenFit.h"
#include "web/FetchHttpClient.h"
#include "web/LocalStorageBackend.h"
#include "web/WebSoundPlayer.h"
#include "web/WebTextShare.h"

namespace web {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kInputBusyMs = window::kInputBusySeconds * 1000;
// A gap longer than this between frames is time that passed with no frame.
constexpr double kGapMs = 250;
// How often a picture that changes on its own (the lives clock) is looked at again.
constexpr int kCountingMs = static_cast<int>(window::kLookPeriodSeconds * 1000);
// After a start or input the picture is looked at that often a while more: ads arrive late.
constexpr double kSettleMs = window::kSettleSeconds * 1000;

// The ads the network shows now, in the draw list's terms.
std::vector<window::ScreenAd> adsOnScreen(platform::Engine& engine) {
    std::vector<window::ScreenAd> out;
    window::screenAdsOf(engine.ads(), out);
    return out;
}

}  // namespace

WebApp::WebApp(const WebOptions& options) : withNetworkClock_(options.game.withNetworkClock) {
    auto storage = std::make_unique<LocalStorageBackend>();
    storage_ = storage.get();
    platform::EngineServices handed;
    handed.clock = std::make_unique<platform::SystemDeviceClock>();
    handed.http = std::make_shared<FetchHttpClient>();
    handed.sound = std::make_shared<WebSoundPlayer>();
    handed.share = std::make_shared<WebTextShare>();
    handed.network = std::make_shared<OnlineReachability>();
    handed.seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000) ^ 0x5eed;
    auto setup = setUpGame(std::move(handed), std::move(storage), AdTiming::Player);
    notice_ = storage_->notice();
    engine_ = std::make_unique<platform::Engine>(std::move(setup.engine));
    registerGameScene(*engine_, options.game);
    engine_->loadScene(kGameSceneName);
}

WebApp::~WebApp() {
    engine_->quit();
}

bool WebApp::busy(double nowMs) const {
    window::screenAdsOf(engine_->ads(), busyAds_);
    if (window::movesOnScreen(*engine_, busyAds_) || window::countsOnScreen(*engine_)) return true;
    return !dragging_.empty() || !pressed_.empty() || nowMs - lastInputMs_ < kInputBusyMs;
}

bool WebApp::counting() const {
    return window::livesClockShown(*engine_);
}

void WebApp::runFrame(double nowMs) {
    if (lastFrameMs_ < 0) {
        // The start counts as input: the opening moments get every frame and ads time to arrive.
        lastFrameMs_ = nowMs - kFrameSeconds * 1000;
        lastInputMs_ = nowMs;
    }
    double gap = (nowMs - lastFrameMs_) / 1000;
    if (gap * 1000 > kGapMs) {
        engine_->advance(gap - kFrameSeconds);
        gap = kFrameSeconds;
    }
    engine_->advance(std::max(gap, 0.0));
    lastFrameMs_ = nowMs;
    if (auto* motion = engine_->findComponent<Motion>()) motion->reduced = reducedMotion_;
    engine_->frame();
    ++frames_;
}

void WebApp::catchUp(double nowMs) {
    // Input after a pause: the frame the pause held back runs first (FramePace.h).
    if (lastFrameMs_ >= 0 && nowMs - lastFrameMs_ > window::kInputCatchUpSeconds * 1000) runFrame(nowMs);
}

void WebApp::paintIfChanged() {
    // A scene reload comes back tall; the screen's shape lays it out again.
    window::fitScreen(*engine_, picture_, picture_.outputWidth(), picture_.outputHeight());
    const auto items = window::drawList(engine_->root());
    const auto onScreen = adsOnScreen(*engine_);
    draw::PointerState pointer;
    const auto hover = window::hitTest(items, onScreen, pointerX_, pointerY_);
    if (hover.kind == window::Hit::Kind::Button) pointer.hover = hover.object;
    if (!pressed_.empty()) pointer.pressed = engine_->find(pressed_);
    pointer.focus = focus_.focused(items, onScreen);
    fresh_.look(items, onScreen, emscripten_get_now() / 1000, pointerX_, pointerY_);
    const std::uint64_t signature = picture_.signature(items, onScreen, pointer);
    changedOnItsOwn_ = signature != lastSignature_;
    if (!forcePaint_ && signature == lastSignature_) return;
    const double t0 = emscripten_get_now();
    if (forcePaint_) picture_.invalidate();
    picture_.build(items, onScreen, pointer);
    // Only the part that changed: the canvas keeps the rest of the last picture.
    const draw::Rect& damage = picture_.damage();
    if (damage.w > 0 && damage.h > 0) painter_.paint(picture_.commands(), &damage);
    paintMs_ += emscripten_get_now() - t0;
    ++painted_;
    // What a screen reader meets can change only with the picture.
    if (accessible_.update(*engine_, items, onScreen)) ++accessibleVersion_;
    lastSignature_ = signature;
    forcePaint_ = false;
}

int WebApp::tick(double nowMs) {
    if (hiddenAtMs_ >= 0) return static_cast<int>(NextFrame::Idle);
    const bool wasBusy = busy(nowMs);
    runFrame(nowMs);
    paintIfChanged();
    if (wasBusy || busy(nowMs) || forcePaint_) return static_cast<int>(NextFrame::Animation);
    // The countdown: the next frame as its label turns to the next tenth.
    if (const double countdown = window::secondsToCountdownChange(*engine_); countdown >= 0)
        return std::max(1, static_cast<int>(std::ceil(countdown * 1000)));
    // Nothing moves, but something counts (the lives clock) or may still change by itself (an ad
    // arriving, the network clock's checks): a look a few times a second is enough.
    if (counting() || changedOnItsOwn_ || nowMs - lastInputMs_ < kSettleMs || withNetworkClock_)
        return kCountingMs;
    return static_cast<int>(NextFrame::Idle);
}

std::pair<double, double> WebApp::flushFigures() {
    // A flush as the game does one: one changed key; the baseline writes every key again.
    auto& store = engine_->store();
    std::vector<platform::StoreChange> every;
    for (const auto& [k, v] : store.values()) every.push_back({k, v});
    store.setInt("ikicevap.measure", store.getInt("ikicevap.measure") + 1);
    const double t0 = emscripten_get_now();
    store.flush();
    const double t1 = emscripten_get_now();
    storage_->write(every, false);
    const double t2 = emscripten_get_now();
    store.deleteKey("ikicevap.measure");
    store.flush();
    return {t1 - t0, t2 - t1};
}

void WebApp::hidden(double nowMs) {
    if (hiddenAtMs_ < 0) hiddenAtMs_ = nowMs;
    // Dropping a press or a drag half-way, as a phone does when the game leaves the screen.
    if (!dragging_.empty()) {
        if (auto* o = engine_->find(dragging_); o && o->drag && o->drag->end) o->drag->end();
        dragging_.clear();
    }
    pressed_.clear();
}

void WebApp::shown(double nowMs) {
    if (hiddenAtMs_ < 0) return;
    hiddenAtMs_ = -1;
    forcePaint_ = true;
    (void)nowMs;  // the next frame sees the gap and gives it as time with no frame
}

void WebApp::resize(int width, int height) {
    window::fitScreen(*engine_, picture_, width, height);
    forcePaint_ = true;
}

void WebApp::press(const window::Hit& hit) {
    if (hit.kind == window::Hit::Kind::AdClose) {
        if (auto* ads = engine_->ads()) ads->closeShown();
    } else if (hit.kind == window::Hit::Kind::Button && hit.object) {
        if (auto* b = hit.object->widgetAs<platform::Button>()) engine_->click(*b);
    } else {
        window::stepBy(hit);
    }
}

void WebApp::pointer(int kind, float px, float py, double nowMs) {
    catchUp(nowMs);
    lastInputMs_ = nowMs;
    picture_.toCanvas(px, py, pointerX_, pointerY_);
    const auto items = window::drawList(engine_->root());
    const auto onScreen = adsOnScreen(*engine_);
    switch (kind) {
        case 0: {
            focus_.clear();
            const auto hit = window::hitTest(items, onScreen, pointerX_, pointerY_);
            // A button that has just appeared under the finger takes no press yet.
            const bool settled =
                hit.kind == window::Hit::Kind::Button && !fresh_.fresh(*hit.object, nowMs / 1000);
            pressed_ = settled ? hit.object->name : std::string();
            pressedAdClose_ = hit.kind == window::Hit::Kind::AdClose;
            if (hit.kind == window::Hit::Kind::Drag && hit.object->drag) {
                dragging_ = hit.object->name;
                dragX_ = pointerX_;
                dragY_ = pointerY_;
                if (hit.object->drag->begin) hit.object->drag->begin();
            }
            break;
        }
        case 1:
            if (!dragging_.empty()) {
                auto* o = engine_->find(dragging_);
                if (o && o->drag && o->drag->move) o->drag->move(pointerX_ - dragX_, pointerY_ - dragY_);
                dragX_ = pointerX_;
                dragY_ = pointerY_;
            }
            break;
        case 2:
        case 3: {
            if (!dragging_.empty()) {
                auto* o = engine_->find(dragging_);
                if (o && o->drag && o->drag->end) o->drag->end();
                dragging_.clear();
            }
            // A click is a press and a release on the same button.
            const auto hit = window::hitTest(items, onScreen, pointerX_, pointerY_);
            const bool same = (hit.kind == window::Hit::Kind::Button && hit.object->name == pressed_) ||
                              (hit.kind == window::Hit::Kind::AdClose && pressedAdClose_);
            const bool click = kind == 2 && same && (!pressed_.empty() || pressedAdClose_);
            pressed_.clear();
            pressedAdClose_ = false;
            if (click) press(hit);
            break;
        }
        case 4:
            // A finger lifted, or the mouse gone from the canvas: nothing is under the pointer,
            // so no button keeps a hover shade it never had.
            pointerX_ = pointerY_ = -1;
            break;
        default:
            break;
    }
}

void WebApp::activate(const std::string& name, double nowMs) {
    catchUp(nowMs);
    lastInputMs_ = nowMs;
    const auto items = window::drawList(engine_->root());
    const auto onScreen = adsOnScreen(*engine_);
    if (name == window::kAdCloseName) {
        for (const auto& ad : onScreen) {
            if (window::fullScreen(ad)) press({window::Hit::Kind::AdClose, nullptr});
        }
        return;
    }
    auto* o = engine_->find(name);
    if (o && o->widgetAs<platform::Button>() && window::reachable(items, onScreen, *o))
        press({window::Hit::Kind::Button, o});
}

std::string WebApp::focusName() const {
    const auto* o = focus_.focused(window::drawList(engine_->root()), adsOnScreen(*engine_));
    return o ? o->name : std::string();
}

void WebApp::focusOn(const std::string& name, double nowMs) {
    lastInputMs_ = nowMs;
    focus_.focusOn(name);
}

void WebApp::key(const std::string& name, double nowMs) {
    catchUp(nowMs);
    lastInputMs_ = nowMs;
    const window::Key k = window::keyNamed(name);
    if (auto action = window::keyAction(k)) {
        press(focus_.target(window::drawList(engine_->root()), adsOnScreen(*engine_), *action));
    }
}

}  // namespace web
