#include "app/WindowRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "view/Sprites.h"

namespace window {
namespace {

using draw::Command;
using platform::Color;

constexpr std::uint64_t kKeepTextures = 300;  // paints a cached texture survives unused

Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
std::uint32_t rgba(Color c) {
    return static_cast<std::uint32_t>(byte(c.r)) << 24 | static_cast<std::uint32_t>(byte(c.g)) << 16 |
           static_cast<std::uint32_t>(byte(c.b)) << 8 | byte(c.a);
}
Color mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
SDL_Rect whole(const draw::Rect& r) {
    return SDL_Rect{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                    static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
}

// A copy of a tile's piece, cut to the renderer's clip first. SDL's software renderer clips a
// stretched copy by scaling the source with it, which rounds a one-pixel source to nothing: a
// damaged part that cut a box's edge or the backdrop's fade left a hole. Along an axis the piece is
// 1:1 or one pixel wide, the cut source is exact.
void copyClipped(SDL_Renderer* renderer, SDL_Texture* t, SDL_Rect src, SDL_Rect dst) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer, &clip);
    if (SDL_RenderIsClipEnabled(renderer) && !SDL_RectEmpty(&clip)) {
        SDL_Rect in;
        if (!SDL_IntersectRect(&dst, &clip, &in)) return;
        const bool acrossExact = src.w == dst.w || src.w == 1, downExact = src.h == dst.h || src.h == 1;
        if (acrossExact && downExact) {
            if (src.w == dst.w) {
                src.x += in.x - dst.x;
                src.w = in.w;
            }
            if (src.h == dst.h) {
                src.y += in.y - dst.y;
                src.h = in.h;
            }
            dst = in;
        }
    }
    SDL_RenderCopy(renderer, t, &src, &dst);
}

// A filled rectangle. An opaque colour is written as it is: blended, SDL would work out the same
// pixels with multiplications for each channel, several times slower over a card's area.
void fill(SDL_Renderer* renderer, const SDL_Rect& r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
    SDL_SetRenderDrawColor(renderer, red, green, blue, alpha);
    if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &r);
    if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Each code point of a UTF-8 text.
template <class F>
void forEachCodePoint(std::string_view s, F&& f) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        f(cp);
        i += static_cast<std::size_t>(n);
    }
}

template <class Cache>
void dropUnused(Cache& cache, std::uint64_t now) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (now - it->second.lastUse > kKeepTextures) {
            SDL_DestroyTexture(it->second.texture);
            if (it->second.stretched) SDL_DestroyTexture(it->second.stretched);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, const std::string& assetsDir)
    : renderer_(renderer),
      fontDir_(assetsDir + "/fonts/"),
      regularFile_(fontDir_ + kRegularFont),
      boldFile_(fontDir_ + kBoldFont),
      figures_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("cannot start the font library: ") + TTF_GetError();
        return;
    }
    if (!font(draw::Font::Regular, 16) || !font(draw::Font::Bold, 16)) {
        error_ = "cannot open the fonts in " + fontDir_ + ": " + TTF_GetError();
        return;
    }
    if (renderer_) useRenderer(renderer_);
    spareTexts_.reserve(64);
}

void SdlPainter::useRenderer(SDL_Renderer* renderer) {
    renderer_ = renderer;
    figures_.useRenderer(renderer);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlPainter::~SdlPainter() {
    forgetCached();
}

void SdlPainter::forgetCached() {
    dropReady();
    figures_.forget();
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    textBytes_ = 0;
    for (auto& [k, t] : pictures_) SDL_DestroyTexture(t);
    for (auto& [k, m] : masks_) {
        SDL_DestroyTexture(m.texture);
        if (m.stretched) SDL_DestroyTexture(m.stretched);
    }
    if (gradient_) SDL_DestroyTexture(gradient_);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f.font);
    for (auto& m : measuring_) {
        if (m.font) TTF_CloseFont(m.font);
        m = OpenFont{};
    }
    texts_.clear();
    pictures_.clear();
    masks_.clear();
    gradient_ = nullptr;
    gradientKey_ = {};
    fonts_.clear();
}

// ---------------------------------------------------------------- fonts and measures

TTF_Font* SdlPainter::font(draw::Font f, int px) {
    px = std::clamp(px, 6, 400);
    const auto key = std::make_pair(f, px);
    ++fontUses_;
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = fontUses_;
        return it->second.font;
    }
    // Fitting a text tries several sizes: only the latest few stay open.
    if (fonts_.size() >= kOpenFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    TTF_Font* opened = openFont(f, px);
    fonts_[key] = OpenFont{opened, fontUses_};
    return opened;
}

TTF_Font* SdlPainter::openFont(draw::Font f, int px) {
    const bool bold = f == draw::Font::Bold;
    const FontFile& file = bold ? boldFile_ : regularFile_;
    // A file that could not be mapped is opened by name, which says why it cannot be read.
    TTF_Font* opened =
        file.data() ? TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, px)
                    : TTF_OpenFont((fontDir_ + (bold ? kBoldFont : kRegularFont)).c_str(), px);
    if (opened) TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    return opened;
}

TTF_Font* SdlPainter::measuringFont(draw::Font f, int px) {
    px = std::clamp(px, 6, 400);
    if (auto it = fonts_.find(std::make_pair(f, px)); it != fonts_.end()) return it->second.font;
    // Fitting tries size after size: one font a face, set to each, measures them all, where a
    // font opened a size would push the drawing fonts out and hold its own glyphs.
    auto& m = measuring_[f == draw::Font::Bold ? 1 : 0];
    if (!m.font) {
        m.font = openFont(f, px);
        m.lastUse = static_cast<std::uint64_t>(px);
    } else if (m.lastUse != static_cast<std::uint64_t>(px)) {
        TTF_SetFontSize(m.font, px);
        m.lastUse = static_cast<std::uint64_t>(px);
    }
    return m.font;
}

int SdlPainter::width(std::string_view line, draw::Font f, int px) {
    if (quickToMeasure(line, f, px)) return figures_.width(line, f, std::clamp(px, 6, 400));
    TTF_Font* ttf = measuringFont(f, px);
    if (!ttf || line.empty()) return 0;
    scratch_.assign(line);
    int w = 0, h = 0;
    return TTF_SizeUTF8(ttf, scratch_.c_str(), &w, &h) == 0 ? w : 0;
}

bool SdlPainter::quickToMeasure(std::string_view line, draw::Font f, int px) {
    return figures_.ready(f, std::clamp(px, 6, 400)) && FigureLines::isFigures(line);
}

int SdlPainter::paintedHeight(std::string_view line, draw::Font f, int px) {
    // A line of figures is painted as its box, composed or by SDL_ttf alike.
    return quickToMeasure(line, f, px) ? figures_.height(line, f, std::clamp(px, 6, 400)) : 0;
}

bool SdlPainter::hasGlyph(draw::Font f, std::uint32_t codePoint) {
    TTF_Font* ttf = font(f, 16);
    return ttf && TTF_GlyphIsProvided32(ttf, codePoint);
}

int SdlPainter::lineSkip(draw::Font f, int px) {
    TTF_Font* ttf = measuringFont(f, px);
    return ttf ? TTF_FontLineSkip(ttf) : px;
}

void SdlPainter::checkGlyphs(TTF_Font* f, std::string_view s) {
    forEachCodePoint(s, [&](std::uint32_t cp) {
        if (cp < 0x80 || missing_.count(cp)) return;
        if (!TTF_GlyphIsProvided32(f, cp)) {
            missing_.insert(cp);
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            std::cerr << "quiz: the font has no glyph for " << hex << "\n";
        }
    });
}

// ---------------------------------------------------------------- cached textures

std::size_t SdlPainter::TextHash::operator()(const TextKeyView& k) const {
    return std::hash<std::string_view>{}(k.text) ^
           (static_cast<std::size_t>(k.px) * 2654435761u + static_cast<std::size_t>(k.font));
}

SDL_Texture* SdlPainter::lineTexture(const Command& c) {
    if (auto it = texts_.find(TextKeyView{c.text, c.px, c.font}); it != texts_.end()) {
        it->second.lastUse = paints_;
        return it->second.texture;
    }
    SDL_Surface* s = nullptr;
    if (auto it = readyLines_.find(TextKeyView{c.text, c.px, c.font}); it != readyLines_.end()) {
        s = it->second;
        readyLines_.erase(it);
    } else {
        s = renderLine(c);
    }
    if (!s) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textBytes_ += bytes;
    if (spareTexts_.empty()) {
        texts_.emplace(TextKey{std::string(c.text), c.px, c.font}, Cached{t, paints_, bytes});
    } else {
        auto node = std::move(spareTexts_.back());
        spareTexts_.pop_back();
        node.key().text.assign(c.text);
        node.key().px = c.px;
        node.key().font = c.font;
        node.mapped() = Cached{t, paints_, bytes};
        texts_.insert(std::move(node));
    }
    return t;
}

SDL_Surface* SdlPainter::renderLine(const Command& c) {
    // Checked in the face about to draw it: a glyph is there or not at any size, and no font is
    // kept open only for checking.
    TTF_Font* f = font(c.font, c.px);
    if (!f) return nullptr;
    checkGlyphs(f, c.text);
    // White, so one texture serves every colour through the renderer's tint.
    scratch_.assign(c.text);
    return TTF_RenderUTF8_Blended(f, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
}

void SdlPainter::prepare(const std::vector<Command>& commands) {
    for (const Command& c : commands) {
        if (c.kind == Command::Kind::Text && !c.text.empty()) {
            const TextKeyView key{c.text, c.px, c.font};
            if (texts_.find(key) != texts_.end() || readyLines_.find(key) != readyLines_.end()) continue;
            if (SDL_Surface* line = renderLine(c))
                readyLines_.emplace(TextKey{std::string(c.text), c.px, c.font}, line);
        } else if (c.kind == Command::Kind::Image) {
            auto key = std::make_pair(std::string(c.text), static_cast<int>(c.rect.w));
            if (pictures_.count(key) || readyPictures_.count(key)) continue;
            draw::Picture p = draw::paintSprite(key.first, key.second);
            readyPictures_.emplace(std::move(key), std::move(p));
        }
    }
}

void SdlPainter::dropReady() {
    for (auto& [k, line] : readyLines_) SDL_FreeSurface(line);
    readyLines_.clear();
    readyPictures_.clear();
}

bool SdlPainter::figureLine(const Command& c) {
    const int px = std::clamp(c.px, 6, 400);
    if (!figures_.ready(c.font, px)) {
        // A size's lines of figures in its first paint go the usual way; one in a later paint
        // sets the glyphs up.
        if (texts_.find(TextKeyView{c.text, c.px, c.font}) != texts_.end()) return false;
        figures_.missed(font(c.font, px), c.font, px, paints_);
        if (!figures_.ready(c.font, px)) return false;
    }
    return figures_.draw(c, paints_);
}

SDL_Texture* SdlPainter::mask(int w, int h, int radius, bool soft, Color c, bool stretched) {
    // The colour is baked in, so drawing the box takes the renderer's fast blending path; its alpha
    // is not, so a box fading in reuses one texture instead of painting one per step of the fade.
    // The pieces drawn 1:1 and those stretched, opaque and see-through, come from copies of a
    // tile: SDL forgets how it blits a texture each time it goes from one to the other, and makes
    // that anew (a heap allocation and some work per box and paint; a pulsing box would pay it
    // at every tenth).
    const bool seeThrough = byte(c.a) < 255;
    c.a = 1;
    const auto key = std::make_tuple(w, h, radius, soft, rgba(c), seeThrough);
    if (auto it = masks_.find(key); it != masks_.end()) {
        it->second.lastUse = paints_;
        return stretched ? it->second.stretched : it->second.texture;
    }
    // Painted once per size: a rounded box whose alpha is its coverage (or, soft, a fall-off over
    // the radius, for shadows). Drawing it is then a plain blit.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    const Uint32 colour =
        static_cast<Uint32>(byte(c.r)) << 16 | static_cast<Uint32>(byte(c.g)) << 8 | byte(c.b);
    const float hw = w / 2.0f, hh = h / 2.0f, r = static_cast<float>(radius);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < w; ++x) {
            const float qx = std::fabs(x + 0.5f - hw) - (hw - r), qy = std::fabs(y + 0.5f - hh) - (hh - r);
            const float out =
                std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
            const float d = out + std::min(std::max(qx, qy), 0.0f) - r;
            float a;
            if (soft) {
                a = std::clamp(-d / std::max(r, 1.0f), 0.0f, 1.0f);
                a = a * a * (3 - 2 * a);
            } else {
                a = std::clamp(0.5f - d, 0.0f, 1.0f);
            }
            row[x] = colour | (static_cast<Uint32>(byte(a * c.a)) << 24);
        }
    }
    SDL_Texture* copies[2] = {SDL_CreateTextureFromSurface(renderer_, s),
                              SDL_CreateTextureFromSurface(renderer_, s)};
    SDL_FreeSurface(s);
    for (SDL_Texture* t : copies) {
        if (!t) continue;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Stretched only along a constant row or column: the nearest pixel is the exact one.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    Cached& kept = masks_[key] = Cached{copies[0], paints_};
    kept.stretched = copies[1];
    return stretched ? copies[1] : copies[0];
}

SDL_Texture* SdlPainter::picture(const std::string& sprite, int size) {
    const auto key = std::make_pair(sprite, size);
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    draw::Picture p;
    if (auto ready = readyPictures_.find(key); ready != readyPictures_.end()) {
        p = std::move(ready->second);
        readyPictures_.erase(ready);
    } else {
        p = draw::paintSprite(sprite, size);
    }
    if (p.size > 0) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgba.data(), p.size, p.size, 32, p.size * 4,
                                                            SDL_PIXELFORMAT_ABGR8888);
        if (s) {
            tex = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    pictures_[key] = tex;
    return tex;
}

// ---------------------------------------------------------------- commands

namespace {

// The part of a box filled with its colour alone, as roundRect paints it: inside its rounded edges,
// or all of a square box; empty for a pill, which is all edges.
SDL_Rect filledCentre(const Command& c) {
    const SDL_Rect r = whole(c.rect);
    if (c.radius < 1 && !c.soft) return r;
    const int k = static_cast<int>(c.radius);
    if (2 * k > r.w || 2 * k > r.h) return SDL_Rect{};
    return SDL_Rect{r.x + k, r.y + k, r.w - 2 * k, r.h - 2 * k};
}

// Whether `next` writes an opaque colour over every pixel of c's filled centre (a card over its
// shadow, a card's face over its border): then c's centre need not be painted first.
bool centreCoveredBy(const Command& c, const Command* next) {
    if (!next || next->kind != Command::Kind::RoundRect || next->soft || byte(next->colour.a) < 255)
        return false;
    const SDL_Rect mine = filledCentre(c), theirs = filledCentre(*next);
    SDL_Rect both;
    return !SDL_RectEmpty(&mine) && SDL_IntersectRect(&mine, &theirs, &both) && SDL_RectEquals(&both, &mine);
}

}  // namespace

void SdlPainter::roundRect(const Command& c, bool centreCovered) {
    const SDL_Rect r = whole(c.rect);
    const Uint8 red = byte(c.colour.r), green = byte(c.colour.g), blue = byte(c.colour.b),
                alpha = byte(c.colour.a);
    if (c.radius < 1 && !c.soft) {
        fill(renderer_, r, red, green, blue, alpha);
        return;
    }
    const int k = static_cast<int>(c.radius);
    if (2 * k > r.w || 2 * k > r.h) {
        // A pill, round across its whole height (or width): three pieces from a tile as tall (or
        // wide) as the box and 2k+1 long, its two ends 1:1 and its middle line, the same all the
        // way between them, stretched. A long bar costs a tile, not its area.
        const bool wide = 2 * k <= r.w, tall = 2 * k <= r.h;
        const int along = wide ? r.w - 2 * k : tall ? r.h - 2 * k : 0;
        const int across = wide ? r.h : r.w;
        // Round all over, or too short for the tile to be smaller: one texture of the whole box.
        const int tileW = along <= 1 || !wide ? r.w : 2 * k + 1, tileH = along <= 1 || wide ? r.h : 2 * k + 1;
        SDL_Texture* t = mask(tileW, tileH, k, c.soft, c.colour, false);
        SDL_Texture* middle = mask(tileW, tileH, k, c.soft, c.colour, true);
        if (!t || !middle) return;
        SDL_SetTextureAlphaMod(t, alpha);
        SDL_SetTextureAlphaMod(middle, alpha);
        if (along <= 1) {
            SDL_RenderCopy(renderer_, t, nullptr, &r);
            return;
        }
        auto piece = [&](int from, int length, int to, int drawn) {
            const SDL_Rect src = wide ? SDL_Rect{from, 0, length, across} : SDL_Rect{0, from, across, length};
            const SDL_Rect dst =
                wide ? SDL_Rect{r.x + to, r.y, drawn, across} : SDL_Rect{r.x, r.y + to, across, drawn};
            if (length == drawn) {
                SDL_RenderCopy(renderer_, t, &src, &dst);
            } else {
                copyClipped(renderer_, middle, src, dst);
            }
        };
        piece(0, k, 0, k);              // the ends
        piece(k + 1, k, k + along, k);  //
        piece(k, 1, k, along);          // the middle, stretched
        return;
    }
    // Nine pieces from one tile, a (2k+1)-square box of the same radius and colour: its corners
    // 1:1, its middle column and row (the straight edges' profile) stretched along the edges, and
    // the centre, which is the colour itself, filled. A box costs the tile's few pixels whatever
    // its size.
    SDL_Texture* t = mask(2 * k + 1, 2 * k + 1, k, c.soft, c.colour, false);
    SDL_Texture* edges = mask(2 * k + 1, 2 * k + 1, k, c.soft, c.colour, true);
    if (!t || !edges) return;
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureAlphaMod(edges, alpha);
    const int midW = r.w - 2 * k, midH = r.h - 2 * k;
    auto piece = [&](int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
        if (dw <= 0 || dh <= 0) return;
        copyClipped(renderer_, sw == dw && sh == dh ? t : edges, SDL_Rect{sx, sy, sw, sh},
                    SDL_Rect{r.x + dx, r.y + dy, dw, dh});
    };
    piece(0, 0, k, k, 0, 0, k, k);                      // corners
    piece(k + 1, 0, k, k, r.w - k, 0, k, k);            //
    piece(0, k + 1, k, k, 0, r.h - k, k, k);            //
    piece(k + 1, k + 1, k, k, r.w - k, r.h - k, k, k);  //
    piece(k, 0, 1, k, k, 0, midW, k);                   // top and bottom edges
    piece(k, k + 1, 1, k, k, r.h - k, midW, k);         //
    piece(0, k, k, 1, 0, k, k, midH);                   // left and right edges
    piece(k + 1, k, k, 1, r.w - k, k, k, midH);         //
    if (midW > 0 && midH > 0 && !centreCovered) {
        fill(renderer_, SDL_Rect{r.x + k, r.y + k, midW, midH}, red, green, blue, alpha);
    }
}

void SdlPainter::gradient(const Command& c) {
    // A vertical fade: one column of pixels, stretched across.
    const SDL_Rect r = whole(c.rect);
    const auto key = std::make_tuple(1, r.h, rgba(c.colour), rgba(c.colourBottom));
    if (!gradient_ || key != gradientKey_) {
        if (gradient_) SDL_DestroyTexture(gradient_);
        gradient_ = nullptr;
        gradientKey_ = key;
        // In the window's own format SDL stretches the column by copying its pixels; in another it
        // converts each pixel as it goes, which took half again as long over the whole window.
        Uint32 format = SDL_PIXELFORMAT_ARGB8888;
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
            const Uint32 own = SDL_GetWindowPixelFormat(window);
            if (SDL_BYTESPERPIXEL(own) == 4 && !SDL_ISPIXELFORMAT_FOURCC(own)) format = own;
        }
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, r.h, 32, format)) {
            for (int y = 0; y < r.h; ++y) {
                const Color row = mix(c.colour, c.colourBottom,
                                      static_cast<float>(y) / static_cast<float>(std::max(r.h - 1, 1)));
                *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                           static_cast<std::ptrdiff_t>(y) * s->pitch) =
                    SDL_MapRGB(s->format, byte(row.r), byte(row.g), byte(row.b));
            }
            gradient_ = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (gradient_) {
                SDL_SetTextureBlendMode(gradient_, SDL_BLENDMODE_NONE);
                SDL_SetTextureScaleMode(gradient_, SDL_ScaleModeNearest);
            }
        }
    }
    if (gradient_) copyClipped(renderer_, gradient_, SDL_Rect{0, 0, 1, r.h}, r);
}

void SdlPainter::paint(const std::vector<Command>& commands, const draw::Rect* damage) {
    ++paints_;
    // Every command is clipped to the damaged part; a clear fills only that part.
    const SDL_Rect limit = damage ? whole(*damage) : SDL_Rect{};
    bool skip = false;  // the clip and the damaged part do not meet: nothing to paint
    auto clipTo = [&](const SDL_Rect* r) {
        skip = false;
        if (!damage) {
            SDL_RenderSetClipRect(renderer_, r);
            return;
        }
        SDL_Rect both = limit;
        if (r && !SDL_IntersectRect(r, &limit, &both)) skip = true;
        SDL_RenderSetClipRect(renderer_, &both);
    };
    // A command that paints nowhere near the damaged part is not handed to SDL at all: SDL would
    // clip it to nothing, but only after the work of queueing and clipping it.
    auto outside = [&](const Command& c) {
        if (!damage || c.kind == Command::Kind::Clip || c.kind == Command::Kind::Clear) return false;
        const draw::Rect b = draw::paintedBox(c);
        return b.x >= damage->x + damage->w || b.y >= damage->y + damage->h || b.x + b.w <= damage->x ||
               b.y + b.h <= damage->y;
    };
    clipTo(nullptr);
    for (const Command& c : commands) {
        if (skip && c.kind != Command::Kind::Clip && c.kind != Command::Kind::Clear) continue;
        if (outside(c)) continue;
        switch (c.kind) {
            case Command::Kind::Clear:
                clipTo(nullptr);
                SDL_SetRenderDrawColor(renderer_, byte(c.colour.r), byte(c.colour.g), byte(c.colour.b), 255);
                if (damage) {
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(renderer_, &limit);
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                } else {
                    SDL_RenderClear(renderer_);
                }
                break;
            case Command::Kind::Clip: {
                const SDL_Rect r = whole(c.rect);
                clipTo(&r);
                break;
            }
            case Command::Kind::RoundRect: {
                const bool last = &c == &commands.back();
                roundRect(c, centreCoveredBy(c, last ? nullptr : &c + 1));
                break;
            }
            case Command::Kind::Gradient:
                gradient(c);
                break;
            case Command::Kind::Text:
                if (FigureLines::isFigures(c.text) && figureLine(c)) break;
                if (SDL_Texture* t = lineTexture(c)) {
                    int w = 0, h = 0;
                    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
                    SDL_SetTextureColorMod(t, byte(c.colour.r), byte(c.colour.g), byte(c.colour.b));
                    SDL_SetTextureAlphaMod(t, byte(c.colour.a));
                    const SDL_FRect dst{c.rect.x, c.rect.y, static_cast<float>(w), static_cast<float>(h)};
                    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
                }
                break;
            case Command::Kind::Image: {
                const int size = static_cast<int>(c.rect.w);
                if (SDL_Texture* t = picture(std::string(c.text), size)) {
                    SDL_SetTextureColorMod(t, byte(c.colour.r), byte(c.colour.g), byte(c.colour.b));
                    SDL_SetTextureAlphaMod(t, byte(c.colour.a));
                    const SDL_FRect dst{c.rect.x, c.rect.y, c.rect.w, c.rect.h};
                    SDL_RenderCopyF(renderer_, t, nullptr, &dst);
                }
                break;
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    dropReady();  // what was rendered ahead and not painted now would likely never be
    trimTexts();
    if (paints_ % (2 * kKeepTextures) == 0) evict();
}

void SdlPainter::evict() {
    dropUnused(masks_, paints_);
}

void SdlPainter::trimTexts() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // Half a byte a pixel of the window: about the lines of one whole screen (text covers some
    // seventh of the question view, at four bytes a pixel). The lines of the picture just painted
    // always stay; a small window still keeps a few screens' lines.
    const std::size_t budget =
        std::max<std::size_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) / 2, 256u << 10);
    while (textBytes_ > budget) {
        auto oldest = texts_.end();
        for (auto it = texts_.begin(); it != texts_.end(); ++it) {
            if (it->second.lastUse < paints_ &&
                (oldest == texts_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        }
        if (oldest == texts_.end()) return;  // every kept line is on screen
        SDL_DestroyTexture(oldest->second.texture);
        textBytes_ -= oldest->second.bytes;
        if (spareTexts_.size() < spareTexts_.capacity()) {
            spareTexts_.push_back(texts_.extract(oldest));
        } else {
            texts_.erase(oldest);
        }
    }
}

}  // namespace window
