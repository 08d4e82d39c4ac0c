#include "app/WindowFigures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace window {
namespace {

constexpr std::string_view kMinus = "\u2212";
constexpr std::uint32_t kClearWhite = 0x00FFFFFF;  // SDL_ttf's blended surface before its glyphs

// The glyphs, in this order, and their text.
constexpr std::array<std::string_view, 19> kGlyphTexts = {"0", "1", "2", "3", "4", "5", "6", "7", "8",   "9",
                                                          ".", ",", ":", "+", "-", "/", "%", " ", kMinus};

// Each glyph of a line in turn, by its place in kGlyphTexts; false at the first that is none.
template <class F>
bool forEachGlyph(std::string_view line, F&& f) {
    for (std::size_t i = 0; i < line.size();) {
        if (line.compare(i, kMinus.size(), kMinus) == 0) {
            f(std::size_t{18});
            i += kMinus.size();
            continue;
        }
        const char c = line[i];
        std::size_t g;
        if (c >= '0' && c <= '9') {
            g = static_cast<std::size_t>(c - '0');
        } else {
            const auto at = std::string_view(".,:+-/% ").find(c);
            if (at == std::string_view::npos) return false;
            g = 10 + at;
        }
        f(g);
        ++i;
    }
    return true;
}

// Lines SDL_ttf draws and the composed ones must match before a size is trusted: every glyph,
// next to many others, both ways round.
constexpr std::string_view kProbes[] = {"0123456789 .,:+-/%\u2212", "\u22129%8/7-6+5:4,3.2 1 0",
                                        "00:42 24,5 3/5 %86 \u221219.0 +17,3"};

}  // namespace

bool FigureLines::isFigures(std::string_view line) {
    std::size_t n = 0;
    return !line.empty() && forEachGlyph(line, [&](std::size_t) { ++n; }) && n <= kMaxGlyphs;
}

FigureLines::Size* FigureLines::find(draw::Font font, int px) {
    for (auto& s : sizes_) {
        if (s.font == font && s.px == px) return &s;
    }
    return nullptr;
}

const FigureLines::Size* FigureLines::find(draw::Font font, int px) const {
    return const_cast<FigureLines*>(this)->find(font, px);
}

bool FigureLines::ready(draw::Font font, int px) const {
    const Size* s = find(font, px);
    return s && s->ready;
}

void FigureLines::missed(TTF_Font* ttf, draw::Font font, int px, std::uint64_t paint) {
    Size* s = find(font, px);
    if (!s) {
        if (sizes_.size() >= kSeenSizes || !ttf) return;
        sizes_.push_back(Size{});
        s = &sizes_.back();
        s->font = font;
        s->px = px;
        s->firstMiss = paint;
    }
    if (s->ready || s->failed || paint == s->firstMiss || !ttf) return;
    if (std::count_if(sizes_.begin(), sizes_.end(), [](const Size& k) { return k.ready; }) >=
        static_cast<std::ptrdiff_t>(kSizes))
        return;
    s->ready = setUp(*s, ttf);
    s->failed = !s->ready;
}

FigureLines::Box FigureLines::boxOf(const Size& s, std::string_view line) {
    // As SDL_ttf's TTF_Size_Internal: the pen in 1/64 pixel, each glyph's box at its whole pixel,
    // the line at least as high as the font and as wide as the pen went.
    int pen = 0, minX = 0, maxX = 0, minY = 0, maxY = s.height;
    forEachGlyph(line, [&](std::size_t k) {
        const Glyph& g = s.glyphs[k];
        const int x = pen >> 6;
        minX = std::min(minX, x + g.minX);
        maxX = std::max(maxX, x + g.maxX);
        minY = std::min(minY, s.ascent - g.maxY);
        maxY = std::max(maxY, s.ascent - g.minY);
        pen += g.advance;
    });
    maxX = std::max(maxX, pen >> 6);
    return Box{maxX - minX, maxY - minY, -minX, -minY};
}

void FigureLines::compose(const Size& s, std::string_view line, const Box& b, std::uint32_t* pixels,
                          int pitch) {
    auto row = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                                static_cast<std::ptrdiff_t>(y) * pitch);
    };
    for (int y = 0; y < b.h; ++y) std::fill_n(row(y), b.w, kClearWhite);
    int pen = 0;
    forEachGlyph(line, [&](std::size_t k) {
        const Glyph& g = s.glyphs[k];
        const int w = g.maxX - g.minX, h = g.maxY - g.minY;
        const int x0 = b.x0 + (pen >> 6) + g.minX, y0 = b.y0 + s.ascent - g.maxY;
        pen += g.advance;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* a = s.alpha.data() + g.ink + static_cast<std::ptrdiff_t>(y) * w;
            std::uint32_t* out = row(y0 + y) + x0;
            for (int x = 0; x < w; ++x) out[x] |= static_cast<std::uint32_t>(a[x]) << 24;
        }
    });
}

bool FigureLines::setUp(Size& s, TTF_Font* ttf) {
    s.ascent = TTF_FontAscent(ttf);
    s.height = TTF_FontHeight(ttf);
    const SDL_Color white{255, 255, 255, 255};
    std::string text;
    int widest = 0;
    for (std::size_t k = 0; k < kGlyphs; ++k) {
        Glyph& g = s.glyphs[k];
        Uint32 cp = static_cast<unsigned char>(kGlyphTexts[k][0]);
        if (kGlyphTexts[k] == kMinus) cp = 0x2212;
        if (!TTF_GlyphIsProvided32(ttf, cp) ||
            TTF_GlyphMetrics32(ttf, cp, &g.minX, &g.maxX, &g.minY, &g.maxY, nullptr) != 0)
            return false;
        // The shaper's advance, to the 64th of a pixel: 64 of the glyph in a row are that many
        // pixels wide, less the first one's overhang on the left.
        text.clear();
        for (int i = 0; i < 64; ++i) text += kGlyphTexts[k];
        int w = 0, h = 0;
        if (TTF_SizeUTF8(ttf, text.c_str(), &w, &h) != 0) return false;
        g.advance = w + std::min(0, g.minX);
        widest = std::max({widest, (g.advance + 63) >> 6, g.maxX - std::min(0, g.minX)});
        // Its ink, cut from the glyph drawn alone.
        g.ink = static_cast<int>(s.alpha.size());
        const int iw = g.maxX - g.minX, ih = g.maxY - g.minY;
        if (iw <= 0 || ih <= 0) {
            g.maxX = g.minX;
            g.maxY = g.minY;
            continue;
        }
        SDL_Surface* one = TTF_RenderUTF8_Blended(ttf, std::string(kGlyphTexts[k]).c_str(), white);
        if (!one) return false;
        const int sx = std::max(0, -g.minX) + g.minX, sy = std::max(0, g.maxY - s.ascent) + s.ascent - g.maxY;
        s.alpha.resize(s.alpha.size() + static_cast<std::size_t>(iw) * static_cast<std::size_t>(ih));
        const bool fits =
            one->format->BytesPerPixel == 4 && sx >= 0 && sy >= 0 && sx + iw <= one->w && sy + ih <= one->h;
        for (int y = 0; fits && y < ih; ++y) {
            const auto* in =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(one->pixels) +
                                                       static_cast<std::ptrdiff_t>(sy + y) * one->pitch);
            for (int x = 0; x < iw; ++x)
                s.alpha[static_cast<std::size_t>(g.ink + y * iw + x)] =
                    static_cast<std::uint8_t>(in[sx + x] >> 24);
        }
        SDL_FreeSurface(one);
        if (!fits) return false;
    }

    // The probes, composed and drawn by SDL_ttf, pixel by pixel.
    std::vector<std::uint32_t> mine;
    for (std::string_view probe : kProbes) {
        const Box b = boxOf(s, probe);
        SDL_Surface* theirs = TTF_RenderUTF8_Blended(ttf, std::string(probe).c_str(), white);
        if (!theirs) return false;
        bool same = theirs->w == b.w && theirs->h == b.h && theirs->format->BytesPerPixel == 4;
        if (same) {
            mine.assign(static_cast<std::size_t>(b.w) * static_cast<std::size_t>(b.h), 0);
            compose(s, probe, b, mine.data(), b.w * 4);
            for (int y = 0; same && y < b.h; ++y) {
                const auto* in =
                    reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(theirs->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * theirs->pitch);
                for (int x = 0; x < b.w; ++x)
                    same = same && (in[x] >> 24) == (mine[static_cast<std::size_t>(y * b.w + x)] >> 24);
            }
        }
        SDL_FreeSurface(theirs);
        if (!same) return false;
    }

    // Rows as wide as the longest line and as high as the highest.
    s.rowW = widest * kRowGlyphs + 2;
    s.rowH = boxOf(s, "0123456789.,:+-/% \u2212").h;
    return true;
}

int FigureLines::width(std::string_view line, draw::Font font, int px) const {
    const Size* s = find(font, px);
    return s && s->ready ? boxOf(*s, line).w : 0;
}

int FigureLines::height(std::string_view line, draw::Font font, int px) const {
    const Size* s = find(font, px);
    return s && s->ready ? boxOf(*s, line).h : 0;
}

bool FigureLines::draw(const draw::Command& c, std::uint64_t paint) {
    Size* s = find(c.font, c.px);
    if (!s || !s->ready) return false;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const Uint8 r = byte(c.colour.r), g = byte(c.colour.g), b = byte(c.colour.b), a = byte(c.colour.a);
    auto& tint = s->tints[((r & g & b) != 255 ? 1u : 0u) | (a != 255 ? 2u : 0u)];
    Row* row = nullptr;
    for (int k = 0; k < tint.rows; ++k) {
        Row& kept = tint.kept[static_cast<std::size_t>(k)];
        if (kept.length == c.text.size() && std::string_view(kept.text.data(), kept.length) == c.text)
            row = &kept;
    }
    if (!row) {
        const Box box = boxOf(*s, c.text);
        if (box.w <= 0 || box.w > s->rowW || box.h > s->rowH || c.text.size() > Row{}.text.size())
            return false;
        for (int k = 0; k < tint.rows; ++k) {
            Row& kept = tint.kept[static_cast<std::size_t>(k)];
            if (kept.lastUse < paint && (!row || kept.lastUse < row->lastUse)) row = &kept;
        }
        if (!row) {
            // Every row is on screen in this paint: one more, while there are fewer than kRows.
            if (!addRow(*s, tint)) return false;
            row = &tint.kept[static_cast<std::size_t>(tint.rows - 1)];
        }
        const SDL_Rect place{0, static_cast<int>(row - tint.kept.data()) * s->rowH, box.w, box.h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tint.texture, &place, &pixels, &pitch) != 0) return false;
        compose(*s, c.text, box, static_cast<std::uint32_t*>(pixels), pitch);
        SDL_UnlockTexture(tint.texture);
        std::memcpy(row->text.data(), c.text.data(), c.text.size());
        row->length = c.text.size();
        row->w = box.w;
        row->h = box.h;
    }
    row->lastUse = paint;
    const SDL_Rect src{0, static_cast<int>(row - tint.kept.data()) * s->rowH, row->w, row->h};
    const SDL_FRect dst{c.rect.x, c.rect.y, static_cast<float>(row->w), static_cast<float>(row->h)};
    SDL_SetTextureColorMod(tint.texture, r, g, b);
    SDL_SetTextureAlphaMod(tint.texture, a);
    SDL_RenderCopyF(renderer_, tint.texture, &src, &dst);
    return true;
}

// A texture one row taller, its kept lines composed into it again.
bool FigureLines::addRow(const Size& s, Size::Rows& tint) {
    if (tint.rows >= kRows) return false;
    SDL_Texture* taller = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            s.rowW, s.rowH * (tint.rows + 1));
    if (!taller) return false;
    SDL_SetTextureBlendMode(taller, SDL_BLENDMODE_BLEND);
    for (int k = 0; k < tint.rows; ++k) {
        const Row& kept = tint.kept[static_cast<std::size_t>(k)];
        const std::string_view text(kept.text.data(), kept.length);
        if (text.empty()) continue;
        const Box box = boxOf(s, text);
        const SDL_Rect place{0, k * s.rowH, box.w, box.h};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(taller, &place, &pixels, &pitch) != 0) {
            SDL_DestroyTexture(taller);
            return false;
        }
        compose(s, text, box, static_cast<std::uint32_t*>(pixels), pitch);
        SDL_UnlockTexture(taller);
    }
    if (tint.texture) SDL_DestroyTexture(tint.texture);
    tint.texture = taller;
    ++tint.rows;
    return true;
}

void FigureLines::forget() {
    for (auto& s : sizes_) {
        for (auto& tint : s.tints) {
            if (tint.texture) SDL_DestroyTexture(tint.texture);
        }
    }
    sizes_.clear();
}

}  // namespace window
