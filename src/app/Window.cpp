// The game on screen: an SDL window showing the 405 x 720 canvas scaled to fit, and the offscreen
// screenshot that the headless driver asks for. Depends on SDL2, SDL2_ttf (through the painter)
// and libpng (PNG screenshots, WindowPng.h).
//
// runWindow reads top to bottom: set up (SDL, the window, the game), the loop, shut down. Each
// pass of the loop:
//   input   sleep in SDL_WaitEventTimeout until the next game frame is due or the player does
//           something, and act on what came;
//   update  run the game's frame when it is due;
//   draw    only after a frame or an event, and only when the picture changed;
//   pace    when the next frame is due (FramePace.h): every frame while something moves, a look
//           a few times a second while something counts, else none until the player acts.
// Rules: the wait rounds up to whole milliseconds, so the loop never spins through the last one;
// a pass that finds nothing changed draws nothing and allocates nothing.
#include "app/Window.h"

#include "app/WindowMessageBox.h"
#include "game/SaveNotice.h"
#include "keys/SavedKeys.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/DataFolderLock.h"
#include "app/GameServices.h"
#include "app/RaiseRequest.h"
#include "app/ScreenshotSize.h"
#include "app/WindowClipboard.h"
#include "app/WindowPng.h"
#include "app/WindowRender.h"
#include "app/WindowSize.h"
#include "app/WindowSound.h"
#include "app/WindowStartup.h"
#include "app/WindowUnlockedReads.h"
#include "game/GameRoot.h"
#include "view/DrawList.h"
#include "view/FramePace.h"
#include "view/FreshButtons.h"
#include "view/Input.h"
#include "view/KeyFocus.h"
#include "view/ScreenAds.h"
#include "view/ScreenFit.h"
#include "view/Sprites.h"

// The assets next to the program win over the build tree's, so an installed copy finds its own.
std::string assetsDir() {
    if (const char* env = std::getenv("QUIZ_ASSETS_DIR"); env && *env) return env;
    // An installed game keeps its assets in <prefix>/share/iki-cevap beside <prefix>/bin, wherever
    // it is started from.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = exe.parent_path().parent_path() / "share" / "iki-cevap";
        if (std::filesystem::exists(installed / "fonts", ec)) return installed.string();
    }
    return QUIZ_ASSETS_DIR;
}

namespace {

using Clock = std::chrono::steady_clock;

#ifndef QUIZ_ASSETS_DIR
#define QUIZ_ASSETS_DIR "assets"
#endif

constexpr const char* kNoDisplay =
    "quiz: no display to open the window on; to play without one, run `./quiz play --headless --script -`\n";
using Seconds = std::chrono::duration<double>;
constexpr auto kMotionPeriod =
    std::chrono::duration_cast<Clock::duration>(Seconds(window::kMotionFrameSeconds));
constexpr auto kCountPeriod =
    std::chrono::duration_cast<Clock::duration>(Seconds(window::kCountFrameSeconds));
constexpr auto kLookPeriod = std::chrono::duration_cast<Clock::duration>(Seconds(window::kLookPeriodSeconds));
constexpr auto kInputKeepsBusy =
    std::chrono::duration_cast<Clock::duration>(Seconds(window::kInputBusySeconds));
constexpr auto kSettle = std::chrono::duration_cast<Clock::duration>(Seconds(window::kSettleSeconds));
constexpr auto kCatchUp = std::chrono::duration_cast<Clock::duration>(Seconds(window::kInputCatchUpSeconds));
constexpr auto kNoFrame = Clock::time_point::max();

// The window's icon: the game's logo, painted by the same code as every sprite.
void setWindowIcon(SDL_Window* window, draw::Picture& logo) {
    if (logo.size == 0) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(logo.rgba.data(), logo.size, logo.size, 32,
                                                           logo.size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

window::Key keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_1:
        case SDLK_KP_1:
            return window::Key::Num1;
        case SDLK_2:
        case SDLK_KP_2:
            return window::Key::Num2;
        case SDLK_LEFT:
            return window::Key::Left;
        case SDLK_RIGHT:
            return window::Key::Right;
        case SDLK_UP:
            return window::Key::Up;
        case SDLK_DOWN:
            return window::Key::Down;
        case SDLK_TAB:
            return (SDL_GetModState() & KMOD_SHIFT) ? window::Key::BackTab : window::Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return window::Key::Return;
        case SDLK_SPACE:
            return window::Key::Space;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return window::Key::Escape;
        case SDLK_m:
            return window::Key::M;
        case SDLK_s:
            return window::Key::S;
        default:
            return window::Key::Other;
    }
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool savePicture(SDL_Surface* s, const std::string& file, std::string& error) {
    const bool bmp = file.size() > 4 && file.compare(file.size() - 4, 4, ".bmp") == 0;
    if (!bmp) return window::writePng(file, s->pixels, s->w, s->h, s->pitch, window::PixelOrder::Bgra, error);
    if (SDL_SaveBMP(s, file.c_str()) != 0) {
        error = "cannot write " + file + ": " + SDL_GetError();
        return false;
    }
    return true;
}

// Whether any display is named at all: asking SDL with none makes the Wayland library print its
// own complaint first.
bool displayNamed() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// SDL's video and the window with its renderer, open for as long as this lives.
class SdlWindow {
  public:
    SdlWindow() {
        if (!displayNamed()) {
            error_ = kNoDisplay;
            return;
        }
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        bool started = false;
        {
            const window::UnlockedReads unlocked;  // the compose table's read
            started = SDL_Init(SDL_INIT_VIDEO) == 0;
        }
        if (!started) {
            error_ = noDisplay();
            return;
        }
        video_ = true;
        window::startPhases().mark("video");
        // With no display SDL falls back to a driver that shows nothing; only a player who asks for it gets
        // it.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
            error_ = kNoDisplay;
            return;
        }
        window_ =
            SDL_CreateWindow("\u0130ki Cevap", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(look::kCanvasWidth), static_cast<int>(look::kCanvasHeight),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (!window_) {
            error_ = noDisplay();
            return;
        }
        SDL_SetWindowMinimumSize(window_, window::kSmallestWidth, window::kSmallestHeight);
        // The software renderer straight into the window's own buffer: the scene is a few cards and
        // texts drawn only when they change, and no GL driver gets loaded (a software GL stack alone
        // costs some 80 MB). SDL_RENDER_DRIVER picks another renderer.
        if (std::getenv("SDL_RENDER_DRIVER")) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            error_ = std::string("quiz: cannot draw in the window: ") + SDL_GetError() + "\n";
            return;
        }
        SDL_RendererInfo info{};
        keepsPicture_ =
            SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        window::startPhases().mark("window");
    }
    ~SdlWindow() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (TTF_WasInit()) TTF_Quit();
        if (video_) SDL_Quit();
    }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Empty when the window is open; else what to tell the player.
    const std::string& error() const { return error_; }
    SDL_Renderer* renderer() const { return renderer_; }

    void outputSize(int& w, int& h) const {
        w = h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    // From window points to output pixels: a high-density screen has more pixels than points.
    void toOutput(int wx, int wy, float& px, float& py) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &dw, &dh);
        px = static_cast<float>(wx) * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
        py = static_cast<float>(wy) * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
    }
    // The picture goes with the call: X keeps its own copy.
    void setIcon(draw::Picture logo) { setWindowIcon(window_, logo); }
    void show() {
        if (shown_) return;
        SDL_ShowWindow(window_);
        shown_ = true;
    }
    bool shown() const { return shown_; }
    void setSize(int w, int h) { SDL_SetWindowSize(window_, w, h); }
    void setMinimumSize(int w, int h) { SDL_SetWindowMinimumSize(window_, w, h); }
    // Brought in front of the desktop's other windows, where the desktop allows it.
    void raise() { SDL_RaiseWindow(window_); }
    // The software renderer draws into the window's own buffer, which keeps the last picture.
    bool keepsPicture() const { return keepsPicture_; }
    // Puts what was painted on screen: only `part` when the window keeps its picture (the rest of
    // the screen already shows it), else the whole window. A window shown anew, uncovered or
    // resized is painted and presented whole (the loop's draw after any window event).
    void present(const draw::Rect* part) {
        const bool away = (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
        if (part && keepsPicture_ && !away && SDL_RenderFlush(renderer_) == 0) {
            const SDL_Rect r{static_cast<int>(part->x), static_cast<int>(part->y), static_cast<int>(part->w),
                             static_cast<int>(part->h)};
            if (SDL_UpdateWindowSurfaceRects(window_, &r, 1) == 0) return;
        }
        SDL_RenderPresent(renderer_);
    }

  private:
    static std::string noDisplay() {
        return std::string("quiz: no display to open the window on (") + SDL_GetError() +
               "); to play without one, run `./quiz play --headless --script -`\n";
    }

    bool video_ = false, shown_ = false, keepsPicture_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

// The game in the window: the engine, the pointer and what is on screen. Its three steps are the
// loop's phases. It is built, and its first picture laid out, before the window is there.
class WindowGame {
  public:
    WindowGame(GameServices services, const GameSettings& settings)
        : withNetworkClock_(settings.withNetworkClock),
          engine_(std::move(services.engine)),
          painter_(nullptr, assetsDir()),
          picture_(painter_) {
        engine_.setHitRoles(window::layoutHitRoles(looks_));
        registerGameScene(engine_, settings);
        engine_.loadScene(kGameSceneName);
    }

    const std::string& error() const { return painter_.error(); }
    bool running() const { return running_; }
    void stop() { running_ = false; }
    // The event another copy's request to come forward arrives as (SDL_RegisterEvents).
    void raiseOn(std::uint32_t eventType) { raiseEvent_ = eventType; }
    platform::Engine& engine() { return engine_; }

    // The first picture laid out for an output of w x h pixels: its texts fitted and measured,
    // which opens the fonts at their sizes, and its lines and pictures rendered; the draw that
    // paints it finds them ready.
    void layOut(int w, int h) {
        window::fitScreen(engine_, picture_, w, h);
        collect();
        picture_.build(items_, screenAds_, draw::PointerState{});
        painter_.prepare(picture_.commands());
    }

    // From now on the game draws into this window and runs on the calling thread.
    void attach(SdlWindow& window) {
        window_ = &window;
        if (window.renderer()) painter_.useRenderer(window.renderer());
        engine_.scheduler().adoptCallingThread();
    }

    // Input: sleeps until the next frame is due or something happens; true when something did.
    bool input() {
        SDL_Event e;
        if (nextFrame_ == kNoFrame) {
            if (!SDL_WaitEvent(&e)) return false;
        } else {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextFrame_ - Clock::now());
            if (!SDL_WaitEventTimeout(&e, static_cast<int>(std::max<std::int64_t>(0, wait.count()))))
                return false;
        }
        handle(e);
        while (SDL_PollEvent(&e)) handle(e);
        return true;
    }

    // Update: the game's frame, when it is due; true when one ran.
    bool update() {
        const auto now = Clock::now();
        if (now < nextFrame_) return false;
        runFrame(now);
        return true;
    }

    // Pace: when the next frame is due, after a pass that ran a frame or handled an event.
    void pace() {
        const auto now = Clock::now();
        const bool moving = window::movesOnScreen(engine_, screenAds_) || pointer_.dragging() ||
                            pointer_.pressed(engine_) != nullptr || now - lastInput_ < kInputKeepsBusy;
        const bool counting = window::countsOnScreen(engine_);
        const double countdown = window::secondsToCountdownChange(engine_);
        const bool looking = window::livesClockShown(engine_) || pictureChanged_ ||
                             now - lastInput_ < kSettle || now - started_ < kSettle || withNetworkClock_;
        nextFrame_ = moving     ? lastFrame_ + kMotionPeriod
                     : counting ? lastFrame_ + kCountPeriod
                     : countdown >= 0
                         ? lastFrame_ + std::chrono::duration_cast<Clock::duration>(Seconds(countdown))
                     : looking ? lastFrame_ + kLookPeriod
                               : kNoFrame;
    }

    // Draw: the picture, when it changed.
    void draw() {
        int w = 0, h = 0;
        window_->outputSize(w, h);
        if (w != picture_.outputWidth() || h != picture_.outputHeight()) painter_.forgetCached();
        window::fitScreen(engine_, picture_, w, h);
        collect();
        draw::PointerState pointer;
        const window::Hit hover = window::hitTest(items_, screenAds_, pointer_.x(), pointer_.y());
        if (hover.kind == window::Hit::Kind::Button) pointer.hover = hover.object;
        pointer.pressed = pointer_.pressed(engine_);
        pointer.focus = focus_.focused(items_, screenAds_);
        // What a press can reach now: a button the next press finds unlooked-at has just appeared.
        fresh_.look(items_, screenAds_, secondsNow(), pointer_.x(), pointer_.y());
        const std::uint64_t signature = picture_.signature(items_, screenAds_, pointer);
        pictureChanged_ = signature != lastSignature_;
        if (!forceDraw_ && !pictureChanged_) return;
        const double cpu0 = threadCpuSeconds();
        if (forceDraw_) picture_.invalidate();
        picture_.build(items_, screenAds_, pointer);
        const draw::Rect& damage = picture_.damage();
        lastSignature_ = signature;
        forceDraw_ = false;
        if (damage.w <= 0 || damage.h <= 0) return;  // a change that shows nowhere
        // Only the changed part when the window keeps its last picture, as the software renderer does.
        const bool whole = damage.w >= static_cast<float>(w) && damage.h >= static_cast<float>(h);
        painter_.paint(picture_.commands(), window_->keepsPicture() ? &damage : nullptr);
        window_->present(whole ? nullptr : &damage);
        // The first picture pays for opening the fonts and painting the pictures.
        (drawn_ == 0 ? firstDrawCpu_ : drawCpu_) += threadCpuSeconds() - cpu0;
        ++drawn_;
    }

    void printTiming() const {
        std::cerr << "quiz: " << frames_ << " game frames, " << drawn_ << " drawn; CPU per drawn frame "
                  << (drawn_ > 1 ? drawCpu_ * 1000 / static_cast<double>(drawn_ - 1) : 0) << " ms, the first "
                  << firstDrawCpu_ * 1000 << " ms\n";
    }

  private:
    double secondsNow() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

    void collect() {
        window::drawList(engine_.root(), *looks_, items_);
        window::screenAdsOf(engine_.ads(), screenAds_);
    }

    // From a window position to the canvas.
    void canvasPoint(int wx, int wy, float& x, float& y) const {
        float px = 0, py = 0;
        window_->toOutput(wx, wy, px, py);
        picture_.toCanvas(px, py, x, y);
    }

    void runFrame(Clock::time_point now) {
        engine_.advance(std::chrono::duration<double>(now - lastFrame_).count());
        lastFrame_ = now;
        engine_.frame();
        ++frames_;
        window::screenAdsOf(engine_.ads(), screenAds_);
    }

    // A press or a key after a pause: the frame the pause held back runs first (FramePace.h).
    void catchUp() {
        const auto now = Clock::now();
        if (now - lastFrame_ > kCatchUp) runFrame(now);
    }

    void act(const window::Hit& hit) {
        if (hit.kind == window::Hit::Kind::AdClose) {
            if (auto* ads = engine_.ads()) ads->closeShown();
        } else if (hit.kind == window::Hit::Kind::Button && hit.object) {
            // The engine holds back a reload the click asks for until the click is over.
            if (auto* b = hit.object->widgetAs<platform::Button>()) engine_.click(*b);
        } else {
            window::stepBy(hit);
        }
    }

    void handle(const SDL_Event& e) {
        if (raiseEvent_ != 0 && e.type == raiseEvent_) {
            window_->raise();
            std::cerr << "quiz: another copy was started on this save; the window is brought forward\n";
            forceDraw_ = true;
            return;
        }
        float x = 0, y = 0;
        switch (e.type) {
            case SDL_QUIT:
                running_ = false;
                return;

            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    const auto [w, h] = window::keptSize(e.window.data1, e.window.data2);
                    // A window turned wide may shrink to a phone on its side, a tall one upright. The
                    // minimum first: SDL holds a size it sets to the minimum then in force.
                    const auto [smallestW, smallestH] = window::smallestFor(w, h);
                    window_->setMinimumSize(smallestW, smallestH);
                    if (w != e.window.data1 || h != e.window.data2) window_->setSize(w, h);
                }
                forceDraw_ = true;
                return;
            case SDL_MOUSEMOTION:
                canvasPoint(e.motion.x, e.motion.y, x, y);
                pointer_.move(engine_, x, y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT) return;
                catchUp();
                canvasPoint(e.button.x, e.button.y, x, y);
                collect();
                focus_.clear();
                if (auto hit = window::hitTest(items_, screenAds_, x, y);
                    hit.kind != window::Hit::Kind::Button || !fresh_.fresh(*hit.object, secondsNow())) {
                    pointer_.press(hit, x, y);
                } else {
                    pointer_.press(window::Hit{}, x, y);  // it has just appeared under the finger
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) return;
                catchUp();
                canvasPoint(e.button.x, e.button.y, x, y);
                collect();
                act(pointer_.release(engine_, window::hitTest(items_, screenAds_, x, y), x, y));
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) return;
                catchUp();
                if (auto action = window::keyAction(keyOf(e.key.keysym.sym))) {
                    collect();
                    act(focus_.target(items_, screenAds_, *action));
                }
                break;
            default:
                return;
        }
        lastInput_ = Clock::now();
    }

    const bool withNetworkClock_;
    SdlWindow* window_ = nullptr;
    platform::Engine engine_;
    window::SdlPainter painter_;
    draw::DrawList picture_;
    std::shared_ptr<window::Looks> looks_ = std::make_shared<window::Looks>();
    window::PointerInput pointer_;
    window::KeyFocus focus_;
    window::FreshButtons fresh_;
    std::vector<window::DrawItem> items_;
    std::vector<window::ScreenAd> screenAds_;

    bool running_ = true, forceDraw_ = true, pictureChanged_ = false;
    std::uint32_t raiseEvent_ = 0;
    std::uint64_t lastSignature_ = 0;
    const Clock::time_point started_ = Clock::now();
    Clock::time_point lastFrame_ = started_, nextFrame_ = started_;
    Clock::time_point lastInput_ = Clock::now() - std::chrono::seconds(10);
    std::int64_t frames_ = 0, drawn_ = 0;
    double drawCpu_ = 0, firstDrawCpu_ = 0;
};

}  // namespace

bool renderScreenshot(platform::Engine& engine, const std::string& file, const std::string& focus,
                      std::string& error) {
    const auto size = window::screenshotSize();
    const int w = size.width, h = size.height;

    // SDL's offscreen video driver with the software renderer: no display needed, same pixels anywhere.
    const bool ownVideo = !SDL_WasInit(SDL_INIT_VIDEO);
    if (ownVideo) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("cannot start SDL's offscreen video driver: ") + SDL_GetError();
            return false;
        }
    }
    SDL_Window* win = SDL_CreateWindow("quiz", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    bool ok = false;
    if (!renderer) {
        error = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
    } else {
        window::SdlPainter painter(renderer, assetsDir());
        if (!painter.ok()) {
            error = painter.error();
        } else {
            draw::DrawList picture(painter);
            const auto* canvas = engine.find(kCanvasName);
            const bool wasWide = canvas && canvas->rect.width > canvas->rect.height;
            window::fitScreen(engine, picture, w, h);
            // After the layout: the ads sit on the screen it was laid out for.
            std::vector<window::ScreenAd> ads;
            window::screenAdsOf(engine.ads(), ads);
            draw::PointerState pointer;
            if (!focus.empty()) pointer.focus = engine.find(focus);
            picture.build(window::drawList(engine.root()), ads, pointer);
            painter.paint(picture.commands());
            useLayout(engine, wasWide);  // the driver's scene stays as it was
            SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (shot && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                             shot->pitch) == 0) {
                ok = savePicture(shot, file, error);
            } else {
                error = std::string("cannot read the picture back: ") + SDL_GetError();
            }
            if (shot) SDL_FreeSurface(shot);
        }
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    if (win) SDL_DestroyWindow(win);
    if (ownVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

namespace {

// The game as the helper thread hands it over: its sound is opened later, on the window's thread.
struct BuiltGame {
    std::unique_ptr<WindowGame> game;
    std::shared_ptr<window::SdlSound> sound;
    draw::Picture icon;  // painted here, off the window's thread
    int status = 0;      // non-zero: the game could not be built, and this is the exit status
};

// Reads the save, builds the scene, runs the first frame and lays out the first picture.
BuiltGame buildGame(const AppOptions& options) {
    BuiltGame out;
    GameServices services;
    if (!makeGameServices(options, false, services)) {
        out.status = 2;
        return out;
    }
    window::startPhases().mark("store");
    // The sounds are synthesized (a few milliseconds) and the device opened once the first picture
    // is up, since finding no device can take a tenth of a second (ALSA reads its whole
    // configuration). No device only means no sound; a sound the first frames ask for before the
    // device opens is not heard.
    out.sound = std::make_shared<window::SdlSound>(std::vector<sounds::Clip>{}, sounds::kSampleRate, false);
    services.engine.sound = out.sound;
    services.engine.share = std::make_shared<window::SdlClipboard>();
    out.game = std::make_unique<WindowGame>(std::move(services), options.game);
    if (!out.game->error().empty()) return out;
    window::startPhases().mark("scene");
    out.game->update();
    window::startPhases().mark("frame");
    // The window opens at the canvas's size; a screen that gives it more pixels lays it out again.
    out.game->layOut(static_cast<int>(look::kCanvasWidth), static_cast<int>(look::kCanvasHeight));
    window::startPhases().mark("layout");
    out.icon = draw::paintSprite("logo", 64);
    return out;
}

// With QUIZ_FIRST_PICTURE=FILE (.bmp or .png) the window writes its first picture there as it was
// shown, then closes as if the player had closed it: how the tests see what a player sees first.
void keepFirstPicture(SdlWindow& window, WindowGame& game) {
    const char* file = std::getenv("QUIZ_FIRST_PICTURE");
    if (!file || !*file) return;
    int w = 0, h = 0;
    window.outputSize(w, h);
    std::string error = "cannot read the window's picture";
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot ||
        SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                             shot->pitch) != 0 ||
        !savePicture(shot, file, error))
        std::cerr << "quiz: " << error << "\n";
    if (shot) SDL_FreeSurface(shot);
    game.stop();
}

}  // namespace

int runWindow(const AppOptions& options) {
    // ---- set up
    const bool timing = std::getenv("QUIZ_TIMING") != nullptr;
#ifdef __GLIBC__
    // The painter's line textures are blocks of tens to hundreds of KB, freed as their lines leave
    // the screen: at a fixed threshold they go back to the system at once, where glibc's moving one
    // would keep them in the heap after the first is freed.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    // One heap for every thread: the sound's and the network's threads allocate a few bytes, and
    // each arena of its own would hold its own pages.
    mallopt(M_ARENA_MAX, 1);
#endif
    if (!displayNamed()) {
        std::cerr << kNoDisplay;
        return 1;
    }
    // While SDL opens the display and the window, a helper thread reads the save, builds the game,
    // runs its first frame and lays out its first picture: neither needs the other, and each takes
    // about as long. The thread ends before the game is used here, handing it over whole; from
    // then on this thread alone runs it.
    auto building = std::async(std::launch::async, [&options] { return buildGame(options); });
    SdlWindow window;
    BuiltGame built = building.get();
    if (built.status != 0) return built.status;
    WindowGame& game = *built.game;
    if (window.error().empty()) window.setIcon(std::move(built.icon));
    game.attach(window);
    if (!window.error().empty() || !game.error().empty()) {
        std::cerr << (window.error().empty() ? "quiz: " + game.error() + "\n" : window.error());
        game.engine().quit();
        return 1;
    }

    // A second copy on this save asks the window to come forward: its request, heard on the
    // listener's thread, comes into the loop as an event (SDL_PushEvent may be called from any
    // thread), so the wait for it costs nothing.
    std::unique_ptr<RaiseListener> raiseListener;
    if (const std::uint32_t raiseEvent = SDL_RegisterEvents(1);
        raiseEvent != static_cast<std::uint32_t>(-1)) {
        game.raiseOn(raiseEvent);
        raiseListener = RaiseListener::listen(dataFolder(options), [raiseEvent] {
            SDL_Event e{};
            e.type = raiseEvent;
            SDL_PushEvent(&e);
        });
    }

    // ---- the first picture: the first frame painted into the hidden window, which keeps it;
    // shown, that picture is presented at once, and only then come the sounds and their device.
    game.draw();
    window::startPhases().mark("draw");
    game.pace();
    window.show();
    SDL_RenderPresent(window.renderer());
    // With QUIZ_TIMING: the longest wait between drawn frames over the first half second after the
    // first picture (a first run's panel fades in then), to show that nothing holds them back.
    const auto firstShown = std::chrono::steady_clock::now();
    if (timing) {
        const double shown = window::msSinceProcessStart();
        window::startPhases().mark("shown");
        std::cerr << "quiz: first picture shown " << shown << " ms after the process started\n";
    }
    keepFirstPicture(window, game);
    auto& sound = *built.sound;
    sound.load(sounds::synthesize());
    window::startPhases().mark("sounds");
    sound.openDevice();  // on its own thread: the frames go on meanwhile
    if (timing) window::startPhases().print(std::cerr);
#ifdef __GLIBC__
    // What the start-up freed inside the heap (the banks read, the store's first queries) goes
    // back to the system, not only the heap's top; the sound's thread trims after its own search
    // for a device.
    malloc_trim(0);
#endif
    auto lastDrawn = firstShown;
    double longestGapMs = 0;

    // ---- the loop: input, update, draw, pace
    while (game.running()) {
        const bool event = game.input();
        if (!game.running()) break;
        const bool frame = game.update();
        if (!event && !frame) continue;
        game.draw();
        if (timing && lastDrawn - firstShown < std::chrono::milliseconds(500)) {
            const auto now = std::chrono::steady_clock::now();
            longestGapMs =
                std::max(longestGapMs, std::chrono::duration<double, std::milli>(now - lastDrawn).count());
            lastDrawn = now;
        }
        game.pace();
    }

    // ---- shut down
    game.engine().quit();
    // The last save failed: what was played since the last one is lost, and the player is told.
    if (auto& store = game.engine().store(); store.hasUnflushedChanges()) {
        const std::int32_t dil = store.getInt(keys::kDil);
        const auto words = unsavedAtQuitWording(dil);
        std::cerr << "quiz: " << words << " (" << store.saveProblem() << ")\n";
        showMessageBox("İki Cevap", words, dil == 1 ? "OK" : "Tamam");
    }
    if (timing) {
        game.printTiming();
        std::cerr << "quiz: the longest wait between drawn frames in the first half second " << longestGapMs
                  << " ms\n";
    }
    return 0;
}
