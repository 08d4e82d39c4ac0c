#pragma once
// The game in a browser tab: the engine with the browser's services, the frame loop the page
// drives from its animation frames, the player's pointer and keys, and the picture.
//
// The loop's rules:
// - A frame runs on an animation frame while something moves or counts (the countdown, a pop-up,
//   the ranks screen, a video, a drag, the moments after input); a picture that still changes
//   on its own (the lives clock) asks for a frame a few times a second; otherwise none is asked
//   for, and an idle tab costs nothing until the player does something.
// - Time that passed with no frame (a hidden tab, an idle page) is given to the engine as time
//   passed with no frame, as when a phone sends the game to the background.
// - The picture is painted only when it changed.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "game/GameSettings.h"
#include "platform/Engine.h"
#include "view/AccessibleScene.h"
#include "view/DrawList.h"
#include "view/FreshButtons.h"
#include "view/KeyFocus.h"
#include "web/CanvasPainter.h"

class LocalStorageBackend;

namespace web {

struct WebOptions {
    GameSettings game;
};

// What the page should do after a frame.
enum class NextFrame : int { Animation = 0, Idle = -1 };

class WebApp {
  public:
    explicit WebApp(const WebOptions& options);
    ~WebApp();

    // One step of the page's loop at `nowMs` (performance.now()). Returns 0 to ask for the next
    // animation frame, a number of milliseconds to wait before asking, or -1 for none.
    int tick(double nowMs);
    // The page goes to the background or comes back.
    void hidden(double nowMs);
    void shown(double nowMs);

    // Pointer on the canvas, in output pixels: 0 down, 1 move, 2 up, 3 cancelled, 4 gone (a finger
    // lifted or the mouse left the canvas: nothing is under it).
    void pointer(int kind, float x, float y, double nowMs);
    // A key by its DOM name ("1", "ArrowLeft", "Enter", " ", "Escape", ...).
    void key(const std::string& name, double nowMs);
    void resize(int width, int height);

    platform::Engine& engine() { return *engine_; }
    // The scene as the page's accessibility tree mirrors it, and a count that grows whenever it
    // changed, so the page reads it again only then.
    const window::AccessibleScene& accessible() const { return accessible_; }
    std::uint64_t accessibleVersion() const { return accessibleVersion_; }
    // A control of the accessibility tree activated (a screen reader's double tap, Enter on it):
    // a click on the named button when a press could reach it, or the close of a full-screen ad.
    void activate(const std::string& name, double nowMs);
    // The page has one focus: the button the keyboard's ring is on ("" for none), which the page's
    // mirror focuses too, and the ring put on the control a screen reader focused in the mirror.
    std::string focusName() const;
    void focusOn(const std::string& name, double nowMs);
    // The browser's reduced-motion wish (prefers-reduced-motion), kept through scene reloads.
    void reduceMotion(bool on) { reducedMotion_ = on; }
    const draw::DrawList& picture() const { return picture_; }
    const std::string& notice() const { return notice_; }

    // Measures, for the README's figures: a flush of one changed key and, as the baseline, a
    // write of every key, in milliseconds.
    std::pair<double, double> flushFigures();
    double paintMsTotal() const { return paintMs_; }
    std::int64_t frames() const { return frames_; }
    std::int64_t painted() const { return painted_; }
    const CanvasPainter& painter() const { return painter_; }

  private:
    bool busy(double nowMs) const;
    bool counting() const;
    void runFrame(double nowMs);
    void catchUp(double nowMs);
    void paintIfChanged();
    void press(const window::Hit& hit);

    LocalStorageBackend* storage_ = nullptr;  // owned by the engine's store
    std::unique_ptr<platform::Engine> engine_;
    CanvasPainter painter_;
    draw::DrawList picture_{painter_};
    window::AccessibleScene accessible_;
    std::uint64_t accessibleVersion_ = 0;
    bool reducedMotion_ = false;
    std::string notice_;
    bool withNetworkClock_ = false;

    double lastFrameMs_ = -1;
    double lastInputMs_ = -1e9;
    double hiddenAtMs_ = -1;
    std::uint64_t lastSignature_ = 0;
    bool forcePaint_ = true;
    bool changedOnItsOwn_ = false;

    std::string pressed_, dragging_;
    window::KeyFocus focus_;
    window::FreshButtons fresh_;
    bool pressedAdClose_ = false;
    mutable std::vector<window::ScreenAd> busyAds_;  // busy()'s room, reused
    float pointerX_ = -1, pointerY_ = -1, dragX_ = 0, dragY_ = 0;

    double paintMs_ = 0;
    std::int64_t frames_ = 0, painted_ = 0;
};

}  // namespace web
