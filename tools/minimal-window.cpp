// The cheapest SDL2 window we can make, on the game's own drawing path: the software renderer
// straight into the window's buffer (SDL_FRAMEBUFFER_ACCELERATION=0, so no GL stack is loaded),
// cleared and presented, then waiting on events. measure-window.sh sets the game's figures beside
// this one's, taken in the same run.
//
//   minimal-window [WIDTH HEIGHT [REDRAWS_A_SECOND]]
//
// With REDRAWS_A_SECOND it also redraws that often (a box that changes each time, like a label),
// the reference for a window whose picture changes at that rate. With MEASURE_LAUNCH_NS set (the
// wall clock in nanoseconds when the process was started) it prints, on standard error, how long
// after that its first picture was on screen.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
long long wallNs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}
}  // namespace

int main(int argc, char** argv) {
    const int w = argc > 2 ? std::atoi(argv[1]) : 405, h = argc > 2 ? std::atoi(argv[2]) : 720;
    const int rate = argc > 3 ? std::atoi(argv[3]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("Minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    int step = 0;
    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 22, 26, 46, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 240, 240, 240, 255);
        const SDL_Rect box{w / 2 - 20, h / 10, 4 * (step % 10) + 4, 20};
        SDL_RenderFillRect(renderer, &box);
        SDL_RenderPresent(renderer);
    };
    draw();
    if (const char* launched = std::getenv("MEASURE_LAUNCH_NS"); launched && *launched)
        std::fprintf(stderr, "first picture after %.1f ms\n", (wallNs() - std::atoll(launched)) / 1e6);
    SDL_Event e;
    const Uint32 period = rate > 0 ? static_cast<Uint32>(1000 / rate) : 0;
    Uint32 next = SDL_GetTicks() + period;
    for (;;) {
        bool got = false;
        if (period == 0) {
            got = SDL_WaitEvent(&e) != 0;
        } else {
            const Uint32 now = SDL_GetTicks();
            got = SDL_WaitEventTimeout(&e, now < next ? static_cast<int>(next - now) : 0) != 0;
            if (!got || SDL_GetTicks() >= next) {
                ++step;
                draw();
                next += period;
            }
        }
        if (got && e.type == SDL_QUIT) break;
        if (got && e.type == SDL_WINDOWEVENT) draw();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
