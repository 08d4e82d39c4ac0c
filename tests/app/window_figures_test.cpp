// A line of figures composed from its glyphs (the countdown's tenths, a score) is the very line
// SDL_ttf draws: the same width and, tinted and blended over a card, the same pixels, in both
// fonts at the window's sizes and in both languages' number styles.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/WindowFigures.h"

namespace {

constexpr int kW = 320, kH = 96;

// The software renderer into an offscreen window, as the game draws.
struct Canvas {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Canvas() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The window's own buffer, as the game's window has it: no GL stack behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("figures", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (!TTF_WasInit()) TTF_Init();
    }
    ~Canvas() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void clear() {
        SDL_SetRenderDrawColor(renderer, 38, 44, 78, 255);  // a card
        SDL_RenderClear(renderer);
    }
    std::vector<std::uint32_t> pixels() {
        std::vector<std::uint32_t> out(static_cast<std::size_t>(kW * kH));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4);
        return out;
    }
};

TTF_Font* openFont(draw::Font font, int px) {
    const std::string file = std::string(QUIZ_ASSETS_DIR) + "/fonts/" +  // the window's own fonts
                             (font == draw::Font::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);  // as the painter opens them
    return f;
}

draw::Command line(const std::string& text, draw::Font font, int px) {
    draw::Command c;
    c.kind = draw::Command::Kind::Text;
    c.rect = draw::Rect{7, 9, 0, 0};
    c.font = font;
    c.px = px;
    c.colour = platform::Color{0.55f, 0.78f, 1.0f, 0.8f};  // tinted and see-through, as a fading label
    c.text = text;
    return c;
}

// The painter's usual way: the line rendered by SDL_ttf into a texture, tinted, copied 1:1.
void drawBySdlTtf(Canvas& canvas, TTF_Font* f, const draw::Command& c) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, std::string(c.text).c_str(), SDL_Color{255, 255, 255, 255});
    ASSERT_NE(s, nullptr);
    SDL_Texture* t = SDL_CreateTextureFromSurface(canvas.renderer, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, 140, 199, 255);
    SDL_SetTextureAlphaMod(t, 204);
    const SDL_FRect dst{c.rect.x, c.rect.y, static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_RenderCopyF(canvas.renderer, t, nullptr, &dst);
    SDL_RenderPresent(canvas.renderer);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
}

std::vector<std::string> countdownTenths() {
    std::vector<std::string> out;
    for (int t = 0; t <= 250; ++t) {
        char comma[16], point[16];
        std::snprintf(comma, sizeof comma, "%d,%d", t / 10, t % 10);
        std::snprintf(point, sizeof point, "%d.%d", t / 10, t % 10);
        out.push_back(comma);
        out.push_back(point);
    }
    return out;
}

void expectSameAsSdlTtf(Canvas& canvas, draw::Font font, int px, const std::vector<std::string>& texts) {
    TTF_Font* f = openFont(font, px);
    ASSERT_NE(f, nullptr);
    window::FigureLines figures(canvas.renderer);
    figures.missed(f, font, px, 1);
    figures.missed(f, font, px, 2);  // a line in a later paint sets the size up
    ASSERT_TRUE(figures.ready(font, px)) << "px " << px << ": its probes differ from SDL_ttf's lines";
    std::uint64_t paint = 1;
    for (const auto& text : texts) {
        SCOPED_TRACE("\"" + text + "\" at " + std::to_string(px) + " px" +
                     (font == draw::Font::Bold ? ", bold" : ""));
        int w = 0, h = 0;
        TTF_SizeUTF8(f, text.c_str(), &w, &h);
        EXPECT_EQ(figures.width(text, font, px), w);
        const auto c = line(text, font, px);
        canvas.clear();
        drawBySdlTtf(canvas, f, c);
        const auto theirs = canvas.pixels();
        canvas.clear();
        ASSERT_TRUE(figures.draw(c, ++paint));
        SDL_RenderPresent(canvas.renderer);
        EXPECT_TRUE(canvas.pixels() == theirs);
    }
    TTF_CloseFont(f);
}

}  // namespace

TEST(FigureLines, TheCountdownsTenthsAreSdlTtfsLinesInBothNumberStyles) {
    Canvas canvas;
    ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
    // The countdown's figure at a phone's scale and at the tall layout's own.
    for (int px : {17, 24}) expectSameAsSdlTtf(canvas, draw::Font::Bold, px, countdownTenths());
}

TEST(FigureLines, ScoresClocksAndCountsAreSdlTtfsLinesAtEverySize) {
    Canvas canvas;
    ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
    const std::vector<std::string> texts = {"\u221219,0", "+17.3",     "00:42",   "3/5", "%86",
                                            "86%",        "430 / 650", "1 234,5", "0",   "\u22120.1"};
    for (draw::Font font : {draw::Font::Regular, draw::Font::Bold}) {
        for (int px : {6, 10, 14, 17, 21, 26, 34, 52, 90}) expectSameAsSdlTtf(canvas, font, px, texts);
    }
}

TEST(FigureLines, ALineLongerThanARowIsMeasuredButDrawnTheUsualWay) {
    Canvas canvas;
    ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
    TTF_Font* f = openFont(draw::Font::Regular, 17);
    ASSERT_NE(f, nullptr);
    window::FigureLines figures(canvas.renderer);
    figures.missed(f, draw::Font::Regular, 17, 1);
    figures.missed(f, draw::Font::Regular, 17, 2);
    const std::string longest = "%%%%%%%%%%%%";  // twelve of the widest glyph
    int w = 0, h = 0;
    TTF_SizeUTF8(f, longest.c_str(), &w, &h);
    EXPECT_EQ(figures.width(longest, draw::Font::Regular, 17), w);
    EXPECT_FALSE(figures.draw(line(longest, draw::Font::Regular, 17), 3));
    TTF_CloseFont(f);
}

// A size's texture grows by a row when every row it has is on screen: the lines it kept are
// composed into the taller one, and the next paint draws them from it as SDL_ttf does.
TEST(FigureLines, LinesKeptWhileTheTextureGrowsDrawAsSdlTtfsInTheNextPaint) {
    Canvas canvas;
    ASSERT_NE(canvas.renderer, nullptr) << SDL_GetError();
    TTF_Font* f = openFont(draw::Font::Bold, 21);
    ASSERT_NE(f, nullptr);
    window::FigureLines figures(canvas.renderer);
    figures.missed(f, draw::Font::Bold, 21, 1);
    figures.missed(f, draw::Font::Bold, 21, 2);
    ASSERT_TRUE(figures.ready(draw::Font::Bold, 21));
    const std::vector<std::string> texts = {"1", "22", "3,5", "00:42", "+17.3", "%86"}, more = {"9"};
    std::vector<draw::Command> lines;
    for (const auto& text : texts) {
        auto c = line(text, draw::Font::Bold, 21);
        c.rect.x = static_cast<float>(7 + 150 * (lines.size() % 2));
        c.rect.y = static_cast<float>(2 + 30 * (lines.size() / 2));
        lines.push_back(c);
    }
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(window::FigureLines::kRows));
    canvas.clear();
    for (const auto& c : lines) drawBySdlTtf(canvas, f, c);
    const auto theirs = canvas.pixels();
    for (std::uint64_t paint : {3, 4}) {
        SCOPED_TRACE("paint " + std::to_string(paint));
        canvas.clear();
        for (const auto& c : lines) ASSERT_TRUE(figures.draw(c, paint)) << c.text;
        // One line more than there are rows, in the same paint, goes the usual way.
        EXPECT_FALSE(figures.draw(line(more[0], draw::Font::Bold, 21), paint));
        SDL_RenderPresent(canvas.renderer);
        EXPECT_TRUE(canvas.pixels() == theirs);
    }
    TTF_CloseFont(f);
}

TEST(FigureLines, OnlyShortLinesOfFiguresAreComposed) {
    for (const char* yes : {"24,5", "24.5", "\u221219,0", "00:42", "430 / 650", "%86", "123456789012"})
        EXPECT_TRUE(window::FigureLines::isFigures(yes)) << yes;
    for (const char* no : {"", "24,5 sn", "Soru 4 / 10", "1234567890123", "\u2212\u2212x", "\u2713"})
        EXPECT_FALSE(window::FigureLines::isFigures(no)) << no;
}
