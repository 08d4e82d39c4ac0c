#include "app/WindowRender.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>

#include "app/WindowSprites.h"

namespace window {
namespace {

namespace pal = look::palette;
using platform::Color;

constexpr float kBodySize = 17;

Color withAlpha(Color c, float a) {
    return Color{c.r, c.g, c.b, c.a * a};
}
Color mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

std::uint64_t hashMix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}
std::uint64_t hashFloat(std::uint64_t h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return hashMix(h, bits);
}
std::uint64_t hashColor(std::uint64_t h, const Color& c) {
    return hashFloat(hashFloat(hashFloat(hashFloat(h, c.r), c.g), c.b), c.a);
}

// Each code point of a UTF-8 text.
void forEachCodePoint(const std::string& s, const std::function<void(std::uint32_t)>& f) {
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

int textWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy word wrap inside `width` pixels; explicit line breaks are kept.
std::vector<std::string> wrapLines(TTF_Font* f, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        std::size_t p = 0;
        while (p <= para.size()) {
            std::size_t sp = para.find(' ', p);
            const std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && textWidth(f, candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (sp == std::string::npos) break;
            p = sp + 1;
        }
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace

const look::Look& defaultLook(const platform::GameObject& o) {
    static const look::Look label = [] {
        look::Look l;
        l.fontSize = kBodySize;
        return l;
    }();
    static const look::Look button = [] {
        look::Look l;
        l.fontSize = kBodySize;
        l.bold = true;
        l.fill = pal::cardRaised;
        l.border = pal::line;
        l.radius = 16;
        return l;
    }();
    static const look::Look slider = [] {
        look::Look l;
        l.track = pal::backgroundLow;
        l.radius = 6;
        return l;
    }();
    static const look::Look none;
    if (o.widgetAs<platform::Button>()) return button;
    if (o.widgetAs<platform::Label>()) return label;
    if (o.widgetAs<platform::Slider>()) return slider;
    return none;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const std::string& assetsDir)
    : renderer_(renderer), fontDir_(assetsDir + "/fonts/") {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error_ = std::string("cannot start the font library: ") + TTF_GetError();
        return;
    }
    if (!font(false, 16) || !font(true, 16)) {
        error_ = "cannot open the fonts in " + fontDir_ + ": " + TTF_GetError();
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : pictures_) SDL_DestroyTexture(t);
    for (auto& [k, m] : masks_) SDL_DestroyTexture(m.texture);
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

void SceneRenderer::setOutputSize(int width, int height) {
    outW_ = std::max(width, 1);
    outH_ = std::max(height, 1);
    scale_ = std::min(outW_ / look::kCanvasWidth, outH_ / look::kCanvasHeight);
    offsetX_ = std::floor((outW_ - look::kCanvasWidth * scale_) / 2);
    offsetY_ = std::floor((outH_ - look::kCanvasHeight * scale_) / 2);
}

SceneRenderer::Px SceneRenderer::toPx(const Box& b) const {
    // Whole pixels, so the pieces of a rounded box meet without seams.
    const float x0 = std::round(offsetX_ + b.x * scale_), y0 = std::round(offsetY_ + b.y * scale_);
    const float x1 = std::round(offsetX_ + (b.x + b.w) * scale_),
                y1 = std::round(offsetY_ + (b.y + b.h) * scale_);
    return Px{x0, y0, x1 - x0, y1 - y0};
}

TTF_Font* SceneRenderer::font(bool bold, int px) {
    px = std::clamp(px, 6, 400);
    auto key = std::make_pair(bold, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((fontDir_ + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).c_str(), px);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = f;
    return f;
}

void SceneRenderer::checkGlyphs(const std::string& s) {
    TTF_Font* f = font(false, 16);
    forEachCodePoint(s, [&](std::uint32_t cp) {
        if (cp < 0x80 || cp == '\n' || missing_.count(cp)) return;
        if (!TTF_GlyphIsProvided32(f, cp)) {
            missing_.insert(cp);
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            std::cerr << "quiz: the font has no glyph for " << hex << "\n";
        }
    });
}

const SceneRenderer::Text* SceneRenderer::text(const std::string& s, const look::Look& l, Color, float boxW,
                                               float boxH) {
    if (s.empty()) return nullptr;
    const float size = l.fontSize > 0 ? l.fontSize : kBodySize;
    const int startPx = std::max(6, static_cast<int>(std::lround(size * scale_)));
    const float minSize = l.minFontSize > 0 ? l.minFontSize : std::min(size, std::max(11.0f, size * 0.7f));
    const int minPx = std::min(startPx, std::max(6, static_cast<int>(std::lround(minSize * scale_))));
    const int wPx = static_cast<int>(boxW * scale_), hPx = static_cast<int>(boxH * scale_);

    std::string key = s;
    key += '\x1f';
    key += std::to_string(startPx) + '/' + std::to_string(minPx) + '/' + std::to_string(wPx) + '/' +
           std::to_string(hPx) + (l.bold ? "b" : "r") + (l.wrap ? "w" : "s") +
           std::to_string(static_cast<int>(l.align));
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUse = frame_;
        return &it->second;
    }
    checkGlyphs(s);

    // Shrink to fit, then wrap: the largest size whose lines fit the box wins.
    TTF_Font* f = nullptr;
    std::vector<std::string> lines;
    for (int px = startPx;; px = std::max(minPx, px - std::max(1, px / 14))) {
        f = font(l.bold, px);
        if (!f) return nullptr;
        lines = l.wrap && wPx > 0 ? wrapLines(f, s, wPx) : wrapLines(f, s, 1 << 30);
        int widest = 0;
        for (auto& line : lines) widest = std::max(widest, textWidth(f, line));
        const int height = static_cast<int>(lines.size()) * TTF_FontLineSkip(f);
        const bool fits = (wPx <= 0 || widest <= wPx) && (hPx <= 0 || height <= hPx);
        if (fits || px == minPx) break;
    }

    const int skip = TTF_FontLineSkip(f);
    int widest = 1;
    std::vector<SDL_Surface*> rendered;
    for (auto& line : lines) {
        SDL_Surface* ls =
            line.empty() ? nullptr : TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
        rendered.push_back(ls);
        if (ls) widest = std::max(widest, ls->w);
    }
    const int height = std::max(1, static_cast<int>(lines.size()) * skip);
    SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, widest, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!all) return nullptr;
    SDL_FillRect(all, nullptr, 0x00FFFFFFu);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        if (!rendered[i]) continue;
        SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_NONE);
        int x = 0;
        if (l.align == look::Align::Centre) x = (widest - rendered[i]->w) / 2;
        if (l.align == look::Align::Right) x = widest - rendered[i]->w;
        SDL_Rect dst{x, static_cast<int>(i) * skip, rendered[i]->w, rendered[i]->h};
        SDL_BlitSurface(rendered[i], nullptr, all, &dst);
        SDL_FreeSurface(rendered[i]);
    }
    Text t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, all);
    t.w = all->w;
    t.h = all->h;
    t.lastUse = frame_;
    SDL_FreeSurface(all);
    if (!t.texture) return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(std::move(key), t).first->second;
}

SDL_Texture* SceneRenderer::mask(int w, int h, int radius, bool soft, Color c) {
    // The colour is baked in, so drawing the box takes the renderer's fast blending path.
    const std::uint32_t rgba = static_cast<std::uint32_t>(byte(c.r)) << 24 |
                               static_cast<std::uint32_t>(byte(c.g)) << 16 |
                               static_cast<std::uint32_t>(byte(c.b)) << 8 | byte(c.a);
    const auto key = std::make_tuple(w, h, radius, soft, rgba);
    if (auto it = masks_.find(key); it != masks_.end()) {
        it->second.lastUse = frame_;
        return it->second.texture;
    }
    // Painted once per size: a white rounded box whose alpha is its coverage (or, soft, a fall-off
    // over the radius, for shadows). Drawing it is then a plain blit, tinted.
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
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    masks_[key] = Mask{t, frame_};
    return t;
}

void SceneRenderer::roundRect(Px r, float radius, Color c, bool soft) {
    if (r.w < 1 || r.h < 1 || c.a <= 0) return;
    const int w = static_cast<int>(std::lround(r.w)), h = static_cast<int>(std::lround(r.h));
    const int rad = static_cast<int>(std::lround(std::min({radius, r.w / 2, r.h / 2})));
    if (rad < 1 && !soft) {
        SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        SDL_Rect all{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), w, h};
        SDL_RenderFillRect(renderer_, &all);
        return;
    }
    SDL_Texture* t = mask(w, h, std::max(rad, 1), soft, c);
    if (!t) return;
    SDL_Rect dst{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &dst);
}

void SceneRenderer::face(Px r, const look::Look& l, Color fill, float alpha) {
    const float rad = l.radius * scale_;
    if (l.shadow) {
        const float blur = 10 * scale_;
        roundRect(Px{r.x - blur / 2, r.y - blur / 2 + 4 * scale_, r.w + blur, r.h + blur}, rad + blur,
                  Color{0, 0, 0, 0.32f * alpha * fill.a}, true);
    }
    if (l.border.a > 0) {
        roundRect(r, rad, withAlpha(l.border, alpha));
        const float bw = std::max(1.0f, std::round(1.5f * scale_));
        roundRect(Px{r.x + bw, r.y + bw, r.w - 2 * bw, r.h - 2 * bw}, std::max(0.0f, rad - bw),
                  withAlpha(fill, alpha));
    } else {
        roundRect(r, rad, withAlpha(fill, alpha));
    }
}

void SceneRenderer::drawText(const std::string& s, const look::Look& l, Color colour, const Box& box,
                             float alpha) {
    const float pad = l.padding;
    const float w = box.w > 0 ? std::max(1.0f, box.w - 2 * pad) : 0;
    const float h = box.h > 0 ? std::max(1.0f, box.h - 4) : 0;
    const Text* t = text(s, l, colour, w, h);
    if (!t) return;
    const Px b = toPx(box);
    float x;
    if (box.w <= 0 || l.align == look::Align::Centre) {
        x = b.x + (b.w - t->w) / 2;
    } else if (l.align == look::Align::Left) {
        x = b.x + pad * scale_;
    } else {
        x = b.x + b.w - pad * scale_ - t->w;
    }
    const float y = b.y + (b.h - t->h) / 2;
    SDL_SetTextureColorMod(t->texture, byte(colour.r), byte(colour.g), byte(colour.b));
    SDL_SetTextureAlphaMod(t->texture, byte(colour.a * alpha));
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t->w), static_cast<float>(t->h)};
    SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
}

void SceneRenderer::drawPicture(const std::string& sprite, const Box& box, Color tint, float alpha) {
    const Px b = toPx(box);
    const int size = static_cast<int>(std::max(b.w, b.h));
    if (size <= 0) return;
    auto key = std::make_pair(sprite, size);
    SDL_Texture* tex = nullptr;
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        tex = it->second;
    } else {
        Picture p = paintSprite(sprite, size);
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
    }
    if (!tex) return;
    SDL_SetTextureColorMod(tex, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(tex, byte(tint.a * alpha));
    SDL_FRect dst{b.x + (b.w - size) / 2, b.y + (b.h - size) / 2, static_cast<float>(size),
                  static_cast<float>(size)};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

void SceneRenderer::backdrop(float alpha) {
    SDL_SetRenderDrawColor(renderer_, 5, 7, 16, byte(alpha));
    SDL_RenderFillRect(renderer_, nullptr);
}

void SceneRenderer::drawItem(const DrawItem& item, const std::vector<DrawItem>& items,
                             const PointerState& pointer) {
    platform::GameObject& o = *item.object;
    if (!item.drawn) return;
    const look::Look* own = item.look;
    // A caption with no look of its own takes its button's text style.
    if (!own && o.widgetAs<platform::Label>() && o.parent() && o.parent()->widgetAs<platform::Button>()) {
        own = look::lookFor(o.parent()->name);
        if (!own) own = &defaultLook(*o.parent());
    }
    const look::Look& l = own ? *own : defaultLook(o);
    const Box box = boxOf(o);
    const Px px = toPx(box);
    const float alpha = item.dimmed ? 0.42f : 1.0f;

    if (l.backdrop) backdrop(0.62f);
    auto* button = o.widgetAs<platform::Button>();
    if (button) {
        Color fill = l.fill;
        if (button->interactable && pointer.pressed == &o && pointer.hover == &o) {
            fill = mix(fill, Color{0, 0, 0, fill.a}, 0.18f);
        } else if (button->interactable &&
                   (pointer.hover == &o || (pointer.pressed == nullptr && pointer.hover == &o))) {
            fill = mix(fill, Color{1, 1, 1, fill.a}, 0.12f);
        }
        if (fill.a > 0) {
            Px r = px;
            if (pointer.pressed == &o && pointer.hover == &o) r.y += std::round(1.5f * scale_);
            face(r, l, fill, alpha);
        }
    } else if (l.fill.a > 0 || l.border.a > 0) {
        if (l.fill.a > 0) {
            face(px, l, l.fill, alpha);
        }
        if (l.fill.a < 1 && l.border.a > 0) {
            // An outline only: a ring of the border colour around a see-through middle.
            const float bw = std::max(1.0f, std::round(3 * scale_));
            roundRect(px, l.radius * scale_, withAlpha(l.border, alpha * 0.9f));
            roundRect(Px{px.x + bw, px.y + bw, px.w - 2 * bw, px.h - 2 * bw}, l.radius * scale_ - bw,
                      withAlpha(pal::card, alpha));
            if (l.fill.a > 0)
                roundRect(Px{px.x + bw, px.y + bw, px.w - 2 * bw, px.h - 2 * bw}, l.radius * scale_ - bw,
                          withAlpha(l.fill, alpha));
        }
    }

    auto* image = o.widgetAs<platform::Image>();
    const std::string iconSprite = image && !image->sprite.empty() ? image->sprite : (l.icon ? l.icon : "");
    if (!iconSprite.empty()) {
        const Color tint = image ? look::displayColor(image->color, platform::kWhite) : platform::kWhite;
        Box pic = box;
        if (l.icon && (l.iconSize > 0)) {
            pic = Box{box.centreX() + l.iconX - l.iconSize / 2, box.centreY() + l.iconY - l.iconSize / 2,
                      l.iconSize, l.iconSize};
        }
        if (knownSprite(iconSprite)) {
            drawPicture(iconSprite, pic, tint, alpha);
        } else {
            roundRect(toPx(pic), 12 * scale_, withAlpha(tint, alpha));
        }
    } else if (image && l.fill.a <= 0) {
        roundRect(px, 8 * scale_, withAlpha(look::displayColor(image->color, platform::kWhite), alpha));
    }

    if (auto* label = o.widgetAs<platform::Label>()) {
        Box textBox = box;
        if (l.icon && l.align == look::Align::Left) textBox = box;  // the inset (padding) clears the icon
        drawText(label->text, l, look::displayColor(label->color, l.text), textBox, alpha);
    }

    if (auto* slider = o.widgetAs<platform::Slider>()) {
        const float range = slider->max() - slider->min();
        const float t = range > 0 ? std::clamp((slider->value() - slider->min()) / range, 0.0f, 1.0f) : 0.0f;
        const float rad = px.h / 2;
        roundRect(px, rad, withAlpha(l.track.a > 0 ? l.track : pal::backgroundLow, alpha));
        Color fill = pal::accent;
        if (l.fillFrom) {
            for (const auto& other : items) {
                if (other.object->name != l.fillFrom) continue;
                if (auto* fi = other.object->widgetAs<platform::Image>())
                    fill = look::displayColor(fi->color, pal::accent);
            }
        }
        if (t > 0)
            roundRect(Px{px.x, px.y, std::max(px.h, std::round(px.w * t)), px.h}, rad,
                      withAlpha(fill, alpha));
    }
}

void SceneRenderer::drawAd(const AdOnScreen& ad) {
    const Box box{ad.x, ad.y, ad.width, ad.height};
    const Px px = toPx(box);
    look::Look caption;
    caption.fontSize = 13;
    caption.bold = true;
    look::Look small;
    small.fontSize = 12;
    const Color ink{0.25f, 0.27f, 0.33f, 1};
    auto tag = [&](float x, float y) {
        const Box t{x, y, 64, 20};
        roundRect(toPx(t), 5 * scale_, pal::accent);
        look::Look tl = caption;
        tl.fontSize = 11;
        drawText("TEST AD", tl, pal::onAccent, t, 1);
    };
    switch (ad.kind) {
        case AdOnScreen::Kind::Banner:
            roundRect(px, 6 * scale_, pal::ad);
            tag(box.x + 8, box.y + 15);
            drawText("Test banner \u00B7 320 \u00D7 50", caption, ink,
                     Box{box.x + 72, box.y, box.w - 80, box.h}, 1);
            break;
        case AdOnScreen::Kind::MediumRectangle:
            backdrop(0.0f);
            roundRect(Px{px.x, px.y + 4 * scale_, px.w, px.h}, 12 * scale_, Color{0, 0, 0, 0.3f}, true);
            roundRect(px, 10 * scale_, pal::ad);
            tag(box.x + 10, box.y + 10);
            drawText("Test ad", look::Look{.fontSize = 22, .bold = true}, ink,
                     Box{box.x, box.y + 80, box.w, 40}, 1);
            drawText("Medium rectangle \u00B7 300 \u00D7 250", small, ink, Box{box.x, box.y + 122, box.w, 24},
                     1);
            break;
        case AdOnScreen::Kind::Interstitial:
        case AdOnScreen::Kind::RewardedVideo: {
            SDL_SetRenderDrawColor(renderer_, 12, 14, 24, 255);
            SDL_FRect all{px.x, px.y, px.w, px.h};
            SDL_RenderFillRectF(renderer_, &all);
            tag(box.x + 16, box.y + 26);
            const bool video = ad.kind == AdOnScreen::Kind::RewardedVideo;
            drawText(video ? "Test ad \u00B7 rewarded video" : "Test ad \u00B7 interstitial",
                     look::Look{.fontSize = 22, .bold = true}, pal::text,
                     Box{box.x + 20, box.y + box.h / 2 - 70, box.w - 40, 40}, 1);
            drawText(video ? "The reward comes when the video ends." : "Close it to go on playing.", small,
                     pal::muted, Box{box.x + 20, box.y + box.h / 2 - 30, box.w - 40, 24}, 1);
            if (video) {
                const Box track{box.x + 40, box.y + box.h / 2 + 20, box.w - 80, 10};
                const Px tp = toPx(track);
                roundRect(tp, tp.h / 2, pal::cardRaised);
                const float t = std::clamp(ad.progress, 0.0f, 1.0f);
                if (t > 0)
                    roundRect(Px{tp.x, tp.y, std::max(tp.h, std::round(tp.w * t)), tp.h}, tp.h / 2,
                              pal::accent);
                char pct[16];
                std::snprintf(pct, sizeof pct, "%d %%", static_cast<int>(t * 100));
                drawText(pct, small, pal::muted, Box{track.x, track.y + 16, track.w, 22}, 1);
            }
            const Box close = adCloseBox(ad);
            roundRect(toPx(close), 24 * scale_, pal::cardRaised);
            drawText("\u2715", look::Look{.fontSize = 20, .bold = true}, pal::text, close, 1);
            break;
        }
    }
}

void SceneRenderer::draw(const std::vector<DrawItem>& items, const std::vector<AdOnScreen>& ads,
                         const PointerState& pointer) {
    ++frame_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, byte(pal::backgroundLow.r * 0.7f), byte(pal::backgroundLow.g * 0.7f),
                           byte(pal::backgroundLow.b * 0.7f), 255);
    SDL_RenderClear(renderer_);

    // One calm backdrop: a soft vertical fade over the canvas, painted once per output size.
    const Px canvas = toPx(Box{0, 0, look::kCanvasWidth, look::kCanvasHeight});
    const int cw = static_cast<int>(canvas.w), ch = static_cast<int>(canvas.h);
    if (!backdrop_ || backdropW_ != cw || backdropH_ != ch) {
        if (backdrop_) SDL_DestroyTexture(backdrop_);
        backdrop_ = nullptr;
        backdropW_ = cw;
        backdropH_ = ch;
        if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, SDL_PIXELFORMAT_ARGB8888)) {
            const Color top = mix(pal::background, Color{0.16f, 0.15f, 0.32f, 1}, 0.6f),
                        bottom = pal::backgroundLow;
            for (int y = 0; y < ch; ++y) {
                const Color c =
                    mix(top, bottom, static_cast<float>(y) / static_cast<float>(std::max(ch - 1, 1)));
                SDL_Rect line{0, y, cw, 1};
                SDL_FillRect(s, &line, SDL_MapRGB(s->format, byte(c.r), byte(c.g), byte(c.b)));
            }
            backdrop_ = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
            if (backdrop_) SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        }
    }
    if (backdrop_) {
        SDL_Rect dst{static_cast<int>(canvas.x), static_cast<int>(canvas.y), cw, ch};
        SDL_RenderCopy(renderer_, backdrop_, nullptr, &dst);
    }

    SDL_Rect canvasClip{static_cast<int>(canvas.x), static_cast<int>(canvas.y), static_cast<int>(canvas.w),
                        static_cast<int>(canvas.h)};
    for (const auto& item : items) {
        // Children of a clipping object show only inside it.
        SDL_Rect clip = canvasClip;
        for (auto* p = item.object->parent(); p; p = p->parent()) {
            const look::Look* pl = look::lookFor(*p);
            if (!pl || !pl->clip) continue;
            const Px c = toPx(boxOf(*p));
            SDL_Rect pr{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w),
                        static_cast<int>(c.h)};
            SDL_IntersectRect(&clip, &pr, &clip);
        }
        SDL_RenderSetClipRect(renderer_, &clip);
        drawItem(item, items, pointer);
    }
    SDL_RenderSetClipRect(renderer_, &canvasClip);
    for (const auto& ad : ads) drawAd(ad);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % 600 == 0) evict();
}

void SceneRenderer::evict() {
    for (auto it = masks_.begin(); it != masks_.end();) {
        if (frame_ - it->second.lastUse > 300) {
            SDL_DestroyTexture(it->second.texture);
            it = masks_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUse > 300) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

std::uint64_t SceneRenderer::signature(const std::vector<DrawItem>& items, const std::vector<AdOnScreen>& ads,
                                       const PointerState& pointer) const {
    std::uint64_t h =
        hashMix(hashMix(0, static_cast<std::uint64_t>(outW_)), static_cast<std::uint64_t>(outH_));
    h = hashMix(hashMix(h, reinterpret_cast<std::uintptr_t>(pointer.hover)),
                reinterpret_cast<std::uintptr_t>(pointer.pressed));
    std::hash<std::string> hs;
    for (const auto& item : items) {
        const auto& o = *item.object;
        h = hashMix(h, reinterpret_cast<std::uintptr_t>(&o));
        h = hashMix(h, (item.drawn ? 1u : 0u) | (item.dimmed ? 2u : 0u));
        h = hashFloat(hashFloat(hashFloat(hashFloat(h, o.worldX()), o.worldY()), o.rect.width),
                      o.rect.height);
        if (auto* l = o.widgetAs<platform::Label>()) {
            h = hashColor(hashMix(h, hs(l->text)), l->color);
        } else if (auto* i = o.widgetAs<platform::Image>()) {
            h = hashColor(hashMix(h, hs(i->sprite)), i->color);
        } else if (auto* b = o.widgetAs<platform::Button>()) {
            h = hashMix(h, b->interactable ? 7u : 11u);
        } else if (auto* s = o.widgetAs<platform::Slider>()) {
            h = hashFloat(hashFloat(hashFloat(h, s->min()), s->max()), s->value());
        }
    }
    for (const auto& ad : ads) {
        h = hashMix(h, static_cast<std::uint64_t>(ad.kind) + 101);
        h = hashFloat(hashFloat(hashFloat(hashFloat(h, ad.x), ad.y), ad.width), ad.height);
        h = hashMix(h, static_cast<std::uint64_t>(ad.progress * 200));
    }
    return h;
}

}  // namespace window
