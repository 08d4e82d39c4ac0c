// The game on screen: an SDL window showing the 405 x 720 canvas scaled to fit, and the offscreen
// screenshot that the headless driver asks for.
//
// The loop: take the input, run the game's frames at the rate its rules need (60 a second while
// something moves or counts, a few a second when the screen is still), draw only frames whose
// picture changed, and otherwise sleep in SDL_WaitEventTimeout until the next frame is due.
#include "app/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/GameServices.h"
#include "app/WindowInput.h"
#include "app/WindowRender.h"
#include "app/WindowSound.h"
#include "game/GameRoot.h"

namespace {

#ifndef QUIZ_ASSETS_DIR
#define QUIZ_ASSETS_DIR "assets"
#endif

// The assets next to the program win over the build tree's, so an installed copy finds its own.
std::string assetsDir() {
    if (const char* env = std::getenv("QUIZ_ASSETS_DIR"); env && *env) return env;
    return QUIZ_ASSETS_DIR;
}

SimulatedAdNetwork* simulatedAds(platform::Engine& engine) {
    return dynamic_cast<SimulatedAdNetwork*>(engine.ads());
}

std::vector<AdOnScreen> adsOnScreen(platform::Engine& engine) {
    auto* ads = simulatedAds(engine);
    return ads ? ads->onScreen() : std::vector<AdOnScreen>{};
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

// Something on screen moves or counts: the game needs every frame.
bool needsEveryFrame(platform::Engine& engine, const std::vector<AdOnScreen>& ads) {
    auto visible = [&](const char* name) {
        auto* o = engine.find(name);
        return o && o->visible();
    };
    if (visible("Buttons.timer") || visible("dateHealth.eksi") || visible("RankScrool.allranks")) return true;
    if (auto* o = engine.find("Score.popScoreT"); o && o->visible()) {
        if (auto* l = o->widgetAs<platform::Label>(); l && l->enabled) return true;
    }
    for (auto& ad : ads) {
        if (ad.kind == AdOnScreen::Kind::RewardedVideo) return true;
    }
    return false;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool savePicture(SDL_Surface* s, const std::string& file, std::string& error) {
    const bool bmp = file.size() > 4 && file.compare(file.size() - 4, 4, ".bmp") == 0;
    if ((bmp ? SDL_SaveBMP(s, file.c_str()) : IMG_SavePNG(s, file.c_str())) != 0) {
        error = "cannot write " + file + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

bool renderScreenshot(platform::Engine& engine, const std::string& file, std::string& error) {
    int scale = 1;
    if (const char* env = std::getenv("QUIZ_SCREENSHOT_SCALE")) scale = std::clamp(std::atoi(env), 1, 4);
    const int w = static_cast<int>(look::kCanvasWidth) * scale,
              h = static_cast<int>(look::kCanvasHeight) * scale;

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
            picture.setOutputSize(w, h);
            picture.build(window::drawList(engine.root()), adsOnScreen(engine), {});
            painter.paint(picture.commands());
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

int runWindow(const AppOptions& options) {
    using Clock = std::chrono::steady_clock;
    const auto launched = Clock::now();
    const bool timing = std::getenv("QUIZ_TIMING") != nullptr;

    constexpr const char* kNoDisplay =
        "quiz: no display to open the window on; to play without one, run `./quiz play --headless --script "
        "-`\n";
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return !v || !*v;
    };
    // Asking SDL with no display at all makes the Wayland library print its own complaint first.
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
        std::cerr << kNoDisplay;
        return 1;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "quiz: no display to open the window on (" << SDL_GetError()
                  << "); to play without one, run `./quiz play --headless --script -`\n";
        return 1;
    }
    // With no display SDL falls back to a driver that shows nothing; only a player who asks for it gets it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
        std::cerr << kNoDisplay;
        SDL_Quit();
        return 1;
    }
    SDL_Window* win =
        SDL_CreateWindow("Quiz", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(look::kCanvasWidth), static_cast<int>(look::kCanvasHeight),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!win) {
        std::cerr << "quiz: no display to open the window on (" << SDL_GetError()
                  << "); to play without one, run `./quiz play --headless --script -`\n";
        SDL_Quit();
        return 1;
    }
    SDL_SetWindowMinimumSize(win, 203, 360);
    // The software renderer straight into the window's own buffer: the scene is a few cards and
    // texts drawn only when they change, and no GL driver gets loaded (a software GL stack alone
    // costs some 80 MB). SDL_RENDER_DRIVER picks another renderer.
    SDL_Renderer* renderer = nullptr;
    if (std::getenv("SDL_RENDER_DRIVER")) renderer = SDL_CreateRenderer(win, -1, 0);
    if (!renderer) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::cerr << "quiz: cannot draw in the window: " << SDL_GetError() << "\n";
        SDL_DestroyWindow(win);
        SDL_Quit();
        return 1;
    }

    GameServices services;
    if (!makeGameServices(options, false, services)) {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(win);
        SDL_Quit();
        return 2;
    }
    // On screen an ad takes about a second to arrive, as a real one would.
    services.ads->setLatency(1.0);
    services.ads->setVideoLength(5.0);
    // Synthesized now, in well under a millisecond; no device only means no sound.
    services.engine.sound = std::make_shared<window::SdlSound>(sounds::synthesize());
    auto ads = services.ads;
    int status = 0;
    {
        platform::Engine engine(std::move(services.engine));
        registerGameScene(engine, options.game);
        engine.loadScene(kGameSceneName);

        window::SdlPainter painter(renderer, assetsDir());
        draw::DrawList scene(painter);
        if (!painter.ok()) {
            std::cerr << "quiz: " << painter.error() << "\n";
            engine.quit();
            SDL_DestroyRenderer(renderer);
            SDL_DestroyWindow(win);
            SDL_Quit();
            return 1;
        }

        // Pointer state by name: a scene reload replaces the objects, never the names.
        std::string pressed, dragging;
        bool pressedAdClose = false;
        float pointerX = -1, pointerY = -1, dragX = 0, dragY = 0;
        bool running = true, shown = false, forceDraw = true;
        std::uint64_t lastSignature = 0;
        auto lastFrame = Clock::now();
        auto lastInput = Clock::now() - std::chrono::seconds(10);
        auto nextFrame = Clock::now();
        std::int64_t framesRun = 0, drawn = 0;
        double drawCpu = 0, firstDrawCpu = 0;

        auto canvasPoint = [&](int wx, int wy, float& x, float& y) {
            int ww = 1, wh = 1, dw = 1, dh = 1;
            SDL_GetWindowSize(win, &ww, &wh);
            SDL_GetRendererOutputSize(renderer, &dw, &dh);
            scene.toCanvas(wx * static_cast<float>(dw) / ww, wy * static_cast<float>(dh) / wh, x, y);
        };
        auto pressButton = [&](const window::Hit& hit) {
            if (hit.kind == window::Hit::Kind::AdClose) {
                ads->close();
            } else if (hit.kind == window::Hit::Kind::Button && hit.object) {
                // The engine holds back a reload the click asks for until the click is over.
                if (auto* b = hit.object->widgetAs<platform::Button>()) engine.click(*b);
            }
        };

        auto handle = [&](const SDL_Event& e) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    forceDraw = true;
                    break;
                case SDL_MOUSEMOTION: {
                    canvasPoint(e.motion.x, e.motion.y, pointerX, pointerY);
                    if (!dragging.empty()) {
                        auto* o = engine.find(dragging);
                        if (o && o->drag && o->drag->move) o->drag->move(pointerX - dragX, pointerY - dragY);
                        dragX = pointerX;
                        dragY = pointerY;
                    }
                    lastInput = Clock::now();
                    break;
                }
                case SDL_MOUSEBUTTONDOWN: {
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    canvasPoint(e.button.x, e.button.y, pointerX, pointerY);
                    const auto hit = window::hitTest(window::drawList(engine.root()), adsOnScreen(engine),
                                                     pointerX, pointerY);
                    if (hit.kind == window::Hit::Kind::Button) pressed = hit.object->name;
                    pressedAdClose = hit.kind == window::Hit::Kind::AdClose;
                    if (hit.kind == window::Hit::Kind::Drag && hit.object->drag) {
                        dragging = hit.object->name;
                        dragX = pointerX;
                        dragY = pointerY;
                        if (hit.object->drag->begin) hit.object->drag->begin();
                    }
                    lastInput = Clock::now();
                    break;
                }
                case SDL_MOUSEBUTTONUP: {
                    if (e.button.button != SDL_BUTTON_LEFT) break;
                    canvasPoint(e.button.x, e.button.y, pointerX, pointerY);
                    if (!dragging.empty()) {
                        auto* o = engine.find(dragging);
                        if (o && o->drag && o->drag->end) o->drag->end();
                        dragging.clear();
                    }
                    const auto hit = window::hitTest(window::drawList(engine.root()), adsOnScreen(engine),
                                                     pointerX, pointerY);
                    // A click is a press and a release on the same button.
                    if ((hit.kind == window::Hit::Kind::Button && !pressed.empty() &&
                         hit.object->name == pressed) ||
                        (hit.kind == window::Hit::Kind::AdClose && pressedAdClose)) {
                        pressed.clear();
                        pressButton(hit);
                    }
                    pressed.clear();
                    pressedAdClose = false;
                    lastInput = Clock::now();
                    break;
                }
                case SDL_KEYDOWN: {
                    if (e.key.repeat) break;
                    if (auto action = window::keyAction(keyOf(e.key.keysym.sym))) {
                        pressButton(
                            window::keyTarget(window::drawList(engine.root()), adsOnScreen(engine), *action));
                    }
                    lastInput = Clock::now();
                    break;
                }
                default:
                    break;
            }
        };

        while (running) {
            // Sleep until the next frame is due, or until the player does something.
            const auto now = Clock::now();
            const int waitMs = static_cast<int>(std::max<std::int64_t>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame - now).count()));
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, waitMs)) {
                handle(e);
                while (SDL_PollEvent(&e)) handle(e);
            }
            if (!running) break;

            const auto t = Clock::now();
            if (t >= nextFrame) {
                engine.advance(std::chrono::duration<double>(t - lastFrame).count());
                lastFrame = t;
                ads->beforeFrame(engine.time().realtimeSinceStartup);
                engine.frame();
                ++framesRun;
                const bool busy = needsEveryFrame(engine, ads->onScreen()) || !dragging.empty() ||
                                  t - lastInput < std::chrono::milliseconds(600);
                nextFrame = t + (busy ? std::chrono::microseconds(16'667) : std::chrono::milliseconds(100));
            }

            int dw = 0, dh = 0;
            SDL_GetRendererOutputSize(renderer, &dw, &dh);
            scene.setOutputSize(dw, dh);
            const auto items = window::drawList(engine.root());
            const auto onScreen = ads->onScreen();
            draw::PointerState pointer;
            const auto hover = window::hitTest(items, onScreen, pointerX, pointerY);
            if (hover.kind == window::Hit::Kind::Button) pointer.hover = hover.object;
            if (!pressed.empty()) pointer.pressed = engine.find(pressed);
            const std::uint64_t signature = scene.signature(items, onScreen, pointer);
            if (forceDraw || signature != lastSignature) {
                const double cpu0 = threadCpuSeconds();
                scene.build(items, onScreen, pointer);
                painter.paint(scene.commands());
                SDL_RenderPresent(renderer);
                // The first picture pays for opening the fonts and painting the pictures.
                (drawn == 0 ? firstDrawCpu : drawCpu) += threadCpuSeconds() - cpu0;
                ++drawn;
                lastSignature = signature;
                forceDraw = false;
                if (!shown) {
                    SDL_ShowWindow(win);
                    shown = true;
                    if (timing) {
                        std::cerr
                            << "quiz: first frame shown after "
                            << std::chrono::duration<double, std::milli>(Clock::now() - launched).count()
                            << " ms\n";
                    }
                }
            }
        }
        engine.quit();
        if (timing) {
            std::cerr << "quiz: " << framesRun << " game frames, " << drawn << " drawn; CPU per drawn frame "
                      << (drawn > 1 ? drawCpu * 1000 / static_cast<double>(drawn - 1) : 0)
                      << " ms, the first " << firstDrawCpu * 1000 << " ms\n";
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(win);
    TTF_Quit();
    SDL_Quit();
    return status;
}
