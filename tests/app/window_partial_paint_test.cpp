// The window repaints only the part of its picture that changed: through a countdown, with its
// warning's pulse, that picture is the one a whole repaint gives, pixel for pixel, in the tall
// layout at its own size and at a size of its own, and once the painter has seen the countdown's
// first tenths, a frame's paint allocates nothing (in the game's code or in SDL's).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CountedNew.h"
#include "GameHarness.h"
#include "app/Window.h"
#include "app/WindowRender.h"
#include "quiz/Timer.h"
#include "view/DrawList.h"
#include "view/Input.h"
#include "view/SceneLooks.h"
#include "view/ScreenAds.h"
#include "view/ScreenFit.h"

namespace {

using counted_new::allocations;
using counted_new::counting;

void count() {
    if (counting.load(std::memory_order_relaxed)) counted_new::counted();
}
void* countedMalloc(std::size_t n) {
    count();
    return std::malloc(n);
}
void* countedCalloc(std::size_t n, std::size_t size) {
    count();
    return std::calloc(n, size);
}
void* countedRealloc(void* p, std::size_t n) {
    count();
    return std::realloc(p, n);
}

// An offscreen window with the software renderer and a painter, as the game's window paints.
struct Screen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<window::SdlPainter> painter;
    std::unique_ptr<draw::DrawList> picture;
    int w, h;

    Screen(int width, int height) : w(width), h(height) {
        window = SDL_CreateWindow("paint", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) return;
        painter = std::make_unique<window::SdlPainter>(renderer, assetsDir());
        picture = std::make_unique<draw::DrawList>(*painter);
    }
    ~Screen() {
        picture.reset();
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    // The scene drawn; only the changed part when `partly`.
    void paint(platform::Engine& engine, const std::vector<window::DrawItem>& items, bool partly) {
        window::fitScreen(engine, *picture, w, h);
        picture->build(items, {}, {});
        if (partly && picture->damage().w <= 0) return;
        painter->paint(picture->commands(), partly ? &picture->damage() : nullptr);
    }
    std::vector<std::uint32_t> pixels() {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
        return out;
    }
};

// Two window sizes of one layout (the scene has one layout at a time).
void countdownInParts(int w1, int h1, int w2, int h2) {
    // Before SDL's video starts, so SDL's own allocations are counted too.
    SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, std::free);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The window's own buffer, as the game's window has it: no GL stack behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        GameHarness game({}, "2026-12-23 15:00:00", GameHarness::returningPlayer());
        game.load();
        window::Looks looks;
        std::vector<window::DrawItem> items;
        Screen parts(w1, h1), whole(w1, h1), partsWide(w2, h2), wholeWide(w2, h2);
        ASSERT_TRUE(parts.painter && parts.painter->ok()) << SDL_GetError();
        auto step = [&](double dt, bool compare) {
            game.frame(1, dt);
            window::drawList(game.engine->root(), looks, items);
            for (Screen* s : {&parts, &partsWide}) s->paint(*game.engine, items, true);
            if (!compare) return;
            for (auto [p, w] : {std::pair{&parts, &whole}, std::pair{&partsWide, &wholeWide}}) {
                w->paint(*game.engine, items, false);
                const auto a = p->pixels(), b = w->pixels();
                std::size_t differing = 0;
                for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
                ASSERT_EQ(differing, 0u) << "pixels differ, at " << p->w << " x " << p->h << ", "
                                         << game.get<Timer>().currentTime << " s left";
            }
        };
        step(1.0 / 60, true);
        ASSERT_TRUE(game.click("Buttons.baslaButton"));
        for (int k = 0; k < 12; ++k) step(0.1, true);  // the question comes up, the first tenths
        for (int k = 0; k < 190; ++k) step(0.1, k % 10 == 0);

        // Past the warning's start: each tenth drawn, none allocating.
        allocations = 0;
        counting = true;
        for (int k = 0; k < 20; ++k) step(0.1, false);
        counting = false;
        EXPECT_EQ(allocations.load(), 0);
        for (int k = 0; k < 25; ++k) step(0.1, true);  // the pulse, to the time-out
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

TEST(PartialPaint, ACountdownRepaintedInPartsIsTheWholePictureAndAllocatesNothing) {
    countdownInParts(405, 720, 500, 800);
}

TEST(PartialPaint, TheSameInTheWideLayout) {
    countdownInParts(720, 405, 960, 540);
}
