// The window painter on SDL's software renderer: painting only a damaged part over the last
// picture gives the same pixels as painting the whole picture, wherever the part cuts a box or the
// backdrop's fade (both are stretched pieces of small tiles); leaving out what the next box covers
// changes no pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/Window.h"
#include "app/WindowRender.h"

namespace {

using draw::Command;

std::vector<Command> picture() {
    std::vector<Command> c(5);
    c[0].kind = Command::Kind::Clear;
    c[0].colour = {0.1f, 0.1f, 0.2f, 1};
    c[1].kind = Command::Kind::Gradient;
    c[1].rect = {0, 0, 240, 240};
    c[1].colour = {0.2f, 0.3f, 0.6f, 1};
    c[1].colourBottom = {0.6f, 0.2f, 0.4f, 1};
    c[2].kind = Command::Kind::RoundRect;  // a card's shadow
    c[2].rect = {16, 36, 208, 128};
    c[2].radius = 14;
    c[2].soft = true;
    c[2].colour = {0, 0, 0, 0.4f};
    c[3].kind = Command::Kind::RoundRect;  // the card
    c[3].rect = {20, 40, 200, 120};
    c[3].radius = 12;
    c[3].colour = {0.95f, 0.95f, 0.9f, 1};
    c[4].kind = Command::Kind::RoundRect;  // a pill on it, half see-through
    c[4].rect = {60, 50, 120, 30};
    c[4].radius = 15;
    c[4].colour = {0.9f, 0.2f, 0.1f, 0.7f};
    return c;
}

TEST(WindowPainter, APaintedPartMatchesTheWholePictureWhereverItCutsTheBoxesAndTheFade) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 240, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        window::SdlPainter painter(renderer, assetsDir());
        ASSERT_TRUE(painter.ok()) << painter.error();
        const auto commands = picture();
        painter.paint(commands);
        const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
        const std::vector<std::uint32_t> whole(pixels, pixels + 240 * surface->pitch / 4);

        const draw::Rect parts[] = {
            {0, 44, 240, 20},    // across the card's top band and its corners
            {100, 30, 30, 100},  // a column through the middle of the top and bottom edges
            {10, 90, 40, 20},    // across the left edge
            {70, 45, 30, 10},    // inside the pill's top band
            {215, 155, 20, 20},  // a corner only
            {5, 5, 230, 6},      // the fade alone
        };
        for (const auto& part : parts) {
            // The last picture, spoiled where the part is, must come back whole.
            painter.paint(commands);
            const SDL_Rect spoilt{static_cast<int>(part.x), static_cast<int>(part.y),
                                  static_cast<int>(part.w), static_cast<int>(part.h)};
            SDL_FillRect(surface, &spoilt, 0xFFFF00FF);
            painter.paint(commands, &part);
            int wrong = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 240; ++x)
                    if (pixels[y * surface->pitch / 4 + x] != whole[y * surface->pitch / 4 + x] &&
                        wrong++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
            EXPECT_EQ(wrong, 0) << "part " << part.x << "," << part.y << " " << part.w << "x" << part.h
                                << ": first wrong pixel at " << firstX << "," << firstY;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A box's filled centre is left out where the next box paints over it opaque (a card over its
// shadow, a card's face over its border): the picture must be the one painted box by box.
TEST(WindowPainter, ABoxUnderTheNextIsPaintedAsIfEachWerePaintedAlone) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 240, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    struct Case {
        const char* what;
        draw::Rect rect;
        float radius, alpha;
    };
    const Case cases[] = {
        {"covers the centre", {20, 40, 200, 120}, 12, 1},
        {"a square box covering it", {20, 40, 200, 120}, 0, 1},
        {"half see-through", {20, 40, 200, 120}, 12, 0.6f},
        {"narrower than the centre", {40, 40, 160, 120}, 12, 1},
        {"rounder, its centre smaller", {20, 40, 200, 120}, 40, 1},
    };
    {
        window::SdlPainter painter(renderer, assetsDir());
        ASSERT_TRUE(painter.ok()) << painter.error();
        for (const auto& k : cases) {
            auto commands = picture();
            commands.resize(4);
            commands[3].rect = k.rect;
            commands[3].radius = k.radius;
            commands[3].colour.a = k.alpha;
            for (const auto& c : commands) painter.paint({c});
            const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
            const std::vector<std::uint32_t> alone(pixels, pixels + 240 * surface->pitch / 4);
            painter.paint(commands);
            EXPECT_EQ(std::memcmp(alone.data(), pixels, alone.size() * 4), 0) << k.what;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
