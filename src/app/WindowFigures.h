#pragma once
// Lines of figures for the SDL painter: a line made only of digits and the few signs numbers are
// written with ("24,5", "−19.0", "00:42", "3/5", "%86") is composed from its glyphs, each
// rasterised once per font and size by SDL_ttf, so a countdown's new tenth creates no surface or
// texture, allocates nothing and calls no SDL_ttf.
//
// The line is laid out as SDL_ttf lays it out: each glyph's advance as the shaper gives it (in
// 1/64 pixel, read once from SDL_ttf's own measure), each glyph at the whole pixel at or left of
// its pen, the line's box and its alpha (the OR of its glyphs') as SDL_ttf's surface has them. A
// size whose probe lines, composed, differ from SDL_ttf's in one pixel or in width is never
// composed: its lines go the usual way (WindowRender.h).
//
// Costs: a size is set up when a later paint needs another of its lines of figures (some forty
// SDL_ttf calls, a fraction of a millisecond), then keeps its glyphs' alpha and a streaming
// texture for each way its lines are tinted (by a colour or not, see-through or not), of as many
// rows as one paint has needed at once, kRows at most: a row is some 13 KB at the countdown's size
// in a 405 x 720 window, 56 KB in an 800 x 900 one; kSizes sizes at most. A composed line takes a
// row, reused least recently used first, and a texture grows by a row (its lines composed again)
// only when every row it has is on screen in the paint; a line wider than a row (kRowGlyphs), or a
// paint that wants more rows than kRows, goes the usual way.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "view/DrawList.h"

namespace window {

class FigureLines {
  public:
    static constexpr std::size_t kMaxGlyphs = 12;  // the longest line of figures
    static constexpr int kRowGlyphs = 8;           // the longest line a row holds
    static constexpr int kRows = 6;                // lines of a size kept at once, a tint
    static constexpr std::size_t kSizes = 8;       // sizes set up at once
    static constexpr std::size_t kSeenSizes = 32;  // sizes followed until they need setting up

    explicit FigureLines(SDL_Renderer* renderer) : renderer_(renderer) {}
    // The renderer its textures are made for, once the window has one.
    void useRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
    ~FigureLines() { forget(); }
    FigureLines(const FigureLines&) = delete;
    FigureLines& operator=(const FigureLines&) = delete;

    // Only digits, spaces and . , : + - − / %, at most kMaxGlyphs of them.
    static bool isFigures(std::string_view line);

    // A size's lines can be composed now.
    bool ready(draw::Font font, int px) const;
    // A line of figures at this size had to be drawn the usual way, in the painter's paint
    // `paint`: the first time in a later paint, the size is set up with `ttf`, the font SDL_ttf
    // opened for it (never in the first picture, which waits for nothing it does not show).
    void missed(TTF_Font* ttf, draw::Font font, int px, std::uint64_t paint);
    // SDL_ttf's width of a line of figures at a ready size.
    int width(std::string_view line, draw::Font font, int px) const;
    // The height of its box, which is all it paints.
    int height(std::string_view line, draw::Font font, int px) const;
    // Draws a Text command of figures at a ready size, tinted as the painter tints a line; false
    // when no row is free in this paint (`paint` counts the painter's paints).
    bool draw(const draw::Command& c, std::uint64_t paint);
    // Drops every size (the window changed size; the fonts are closed).
    void forget();

  private:
    static constexpr std::size_t kGlyphs = 19;
    struct Glyph {
        int advance = 0;                             // in 1/64 pixel
        int minX = 0, maxX = 0, minY = 0, maxY = 0;  // SDL_ttf's glyph metrics
        int ink = 0;                                 // where its alpha starts in Size::alpha
    };
    struct Row {
        std::array<char, kMaxGlyphs * 3> text{};
        std::size_t length = 0;
        int w = 0, h = 0;
        std::uint64_t lastUse = 0;
    };
    struct Size {
        draw::Font font = draw::Font::Regular;
        int px = 0;
        std::uint64_t firstMiss = 0;  // the paint of its first line drawn the usual way
        bool ready = false, failed = false;
        int ascent = 0, height = 0;
        std::array<Glyph, kGlyphs> glyphs{};
        std::vector<std::uint8_t> alpha;  // each glyph's ink box, row by row
        int rowW = 0, rowH = 0;
        // One texture of rows for each way a line is tinted (by a colour or not, see-through or
        // not): SDL forgets how it blits a texture whenever that changes, and makes it anew, with
        // an allocation; a pulsing countdown would change it at every tenth.
        // The texture holds only as many rows as one paint has needed at once (`rows`), up to
        // kRows: most sizes show one line of figures at a time.
        struct Rows {
            SDL_Texture* texture = nullptr;
            int rows = 0;
            std::array<Row, kRows> kept{};
        };
        std::array<Rows, 4> tints{};
    };
    // A line's box as SDL_ttf's surface has it: its size and where the pen starts in it.
    struct Box {
        int w = 0, h = 0, x0 = 0, y0 = 0;
    };

    Size* find(draw::Font font, int px);
    const Size* find(draw::Font font, int px) const;
    bool setUp(Size& s, TTF_Font* ttf);
    static Box boxOf(const Size& s, std::string_view line);
    bool addRow(const Size& s, Size::Rows& tint);
    // Writes a line's alpha (the OR of its glyphs') into `pixels`, white ARGB, `pitch` bytes a row.
    static void compose(const Size& s, std::string_view line, const Box& b, std::uint32_t* pixels, int pitch);

    SDL_Renderer* renderer_;
    std::vector<Size> sizes_;
};

}  // namespace window
