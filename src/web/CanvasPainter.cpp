#include "web/CanvasPainter.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "view/Sprites.h"

namespace web {
namespace {

// DejaVu Sans's vertical metrics (units of the em): the page draws with the shipped fonts.
constexpr double kAscent = 1901.0 / 2048.0;
constexpr double kLineHeight = 2384.0 / 2048.0;

// clang-format off
// Texts are measured on a context of their own, whose font changes only when the size or weight
// does (a font set is parsed again each time, and the first frame measures a few hundred texts).
// A line is as wide as its words and the spaces between them, each shaped on its own as the
// browser shapes them, so each word is measured once a font: the wrapping of a paragraph, which
// measures every longer start of it, measures its words, not each start again.
EM_JS(double, cv_measure, (const char* text, int length, int bold, int px), {
    const q = Module.quizCanvas;
    if (!q.measure) q.measure = {ctx: document.createElement("canvas").getContext("2d"), font: "", words: new Map()};
    const m = q.measure, font = (bold ? "bold " : "") + px + "px IkiCevap";
    if (m.font !== font) { m.ctx.font = font; m.font = font; }
    // The words of a game's texts are few; a long session of new ones starts the cache over.
    if (m.words.size > 4096) m.words.clear();
    const width = (s) => {
        const key = font + "|" + s;
        let w = m.words.get(key);
        if (w === undefined) { w = m.ctx.measureText(s).width; m.words.set(key, w); }
        return w;
    };
    const line = UTF8ToString(text, length);
    if (line.indexOf(" ") < 0) return width(line);
    let sum = 0;
    line.split(" ").forEach((word, i) => { sum += (i ? width(" ") : 0) + (word ? width(word) : 0); });
    return sum;
});
EM_JS(void, cv_clear, (float x, float y, float w, float h, float r, float g, float b, float a), {
    const q = Module.quizCanvas, ctx = q.ctx;
    ctx.restore(); ctx.save();
    ctx.globalAlpha = 1;
    ctx.fillStyle = q.rgba(r, g, b, a);
    if (w > 0) ctx.fillRect(x, y, w, h); else ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
});
EM_JS(void, cv_clip, (float x, float y, float w, float h), {
    const ctx = Module.quizCanvas.ctx;
    ctx.restore(); ctx.save();
    ctx.beginPath(); ctx.rect(x, y, w, h); ctx.clip();
});
EM_JS(void, cv_round_rect, (float x, float y, float w, float h, float radius, float r, float g, float b,
                            float a, int soft), {
    const q = Module.quizCanvas, ctx = q.ctx;
    if (w <= 0 || h <= 0 || a <= 0) return;
    if (soft) {
        // A shadow whose alpha rises from the edge to full over the radius: a few boxes, each
        // further in, stacked (a canvas blur costs far more without a graphics chip).
        const steps = 6, layer = 1 - Math.pow(1 - a, 1 / steps);
        ctx.fillStyle = q.rgba(r, g, b, layer);
        for (let i = 0; i < steps; ++i) {
            const d = radius * (i + 0.5) / steps;
            if (w - 2 * d <= 0 || h - 2 * d <= 0) break;
            q.box(x + d, y + d, w - 2 * d, h - 2 * d, Math.max(radius - d, 0));
            ctx.fill();
        }
        return;
    }
    ctx.fillStyle = q.rgba(r, g, b, a);
    q.box(x, y, w, h, Math.min(radius, w / 2, h / 2));
    ctx.fill();
});
EM_JS(void, cv_gradient, (float x, float y, float w, float h, float r0, float g0, float b0, float a0,
                          float r1, float g1, float b1, float a1), {
    const q = Module.quizCanvas, ctx = q.ctx;
    const fade = ctx.createLinearGradient(0, y, 0, y + h);
    fade.addColorStop(0, q.rgba(r0, g0, b0, a0));
    fade.addColorStop(1, q.rgba(r1, g1, b1, a1));
    ctx.fillStyle = fade;
    ctx.fillRect(x, y, w, h);
});
EM_JS(void, cv_text, (const char* text, int length, float x, float baseline, int bold, int px, float r,
                      float g, float b, float a), {
    const q = Module.quizCanvas, ctx = q.ctx;
    ctx.font = (bold ? "bold " : "") + px + "px IkiCevap";
    ctx.textBaseline = "alphabetic";
    ctx.fillStyle = q.rgba(r, g, b, a);
    ctx.fillText(UTF8ToString(text, length), x, baseline);
});
EM_JS(int, cv_has_picture, (const char* key), { return Module.quizCanvas.pictures.has(UTF8ToString(key)); });
EM_JS(void, cv_add_picture, (const char* key, int size, const unsigned char* rgba), {
    const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + size * size * 4)), size, size);
    const c = document.createElement("canvas");
    c.width = c.height = size;
    c.getContext("2d").putImageData(pixels, 0, 0);
    Module.quizCanvas.pictures.set(UTF8ToString(key), c);
});
// A picture painted at build time: drawn straight from the page's image when it is not tinted (a
// canvas of its own would be painted first, on the way to the first frame), else drawn at the
// size wanted into a canvas of its own and tinted as pictureFor tints; none when the page has no
// such picture or only a smaller one.
EM_JS(int, cv_add_prepainted, (const char* key, const char* sprite, int size, float r, float g, float b), {
    const q = Module.quizCanvas, m = q.prepainted && q.prepainted.get(UTF8ToString(sprite));
    if (!m || size > m.size) return 0;
    if (r >= 1 && g >= 1 && b >= 1) {
        q.pictures.set(UTF8ToString(key), m);
        return 1;
    }
    const c = document.createElement("canvas");
    c.width = c.height = size;
    const x = c.getContext("2d");
    x.imageSmoothingQuality = "high";
    x.drawImage(m.image, m.x, m.y, m.size, m.size, 0, 0, size, size);
    if (r < 1 || g < 1 || b < 1) {
        const p = x.getImageData(0, 0, size, size), d = p.data;
        for (let i = 0; i < d.length; i += 4) {
            d[i] = Math.round(d[i] * r); d[i + 1] = Math.round(d[i + 1] * g); d[i + 2] = Math.round(d[i + 2] * b);
        }
        x.putImageData(p, 0, 0);
    }
    q.pictures.set(UTF8ToString(key), c);
    return 1;
});
EM_JS(void, cv_picture, (const char* key, float x, float y, float w, float h, float a), {
    const q = Module.quizCanvas, ctx = q.ctx, p = q.pictures.get(UTF8ToString(key));
    if (!p) return;
    ctx.globalAlpha = a;
    if (p.image) {
        // A part of the page's image, scaled down as smoothly as a canvas of its own would be.
        ctx.imageSmoothingQuality = "high";
        ctx.drawImage(p.image, p.x, p.y, p.size, p.size, x, y, w, h);
        ctx.imageSmoothingQuality = "low";
    } else {
        ctx.drawImage(p, x, y, w, h);
    }
    ctx.globalAlpha = 1;
});
// clang-format on

int byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

int CanvasPainter::width(std::string_view line, draw::Font font, int px) {
    if (line.empty()) return 0;
    scratch_.assign(line);
    scratch_ += '\x1f';
    scratch_ += std::to_string(px);
    scratch_ += font == draw::Font::Bold ? 'b' : 'r';
    if (auto it = widths_.find(scratch_); it != widths_.end()) return it->second;
    const int w = static_cast<int>(
        std::ceil(cv_measure(line.data(), static_cast<int>(line.size()), font == draw::Font::Bold, px)));
    // The texts of a game are few; a long session of new ones starts the cache over.
    if (widths_.size() > 4096) widths_.clear();
    widths_.emplace(scratch_, w);
    return w;
}

int CanvasPainter::lineSkip(draw::Font, int px) {
    return static_cast<int>(std::lround(px * kLineHeight));
}

std::string CanvasPainter::pictureFor(std::string_view sprite, int size, platform::Color tint) {
    std::string key(sprite);
    key += '/' + std::to_string(size) + '/' + std::to_string(byte(tint.r)) + ',' +
           std::to_string(byte(tint.g)) + ',' + std::to_string(byte(tint.b));
    if (pictures_.count(key) || cv_has_picture(key.c_str())) return key;
    // The tint multiplies each colour, as the window's colour modulation does.
    const float mul[3] = {std::clamp(tint.r, 0.0f, 1.0f), std::clamp(tint.g, 0.0f, 1.0f),
                          std::clamp(tint.b, 0.0f, 1.0f)};
    const std::string name(sprite);
    if (draw::knownSprite(name) &&
        cv_add_prepainted(key.c_str(), name.c_str(), size, mul[0], mul[1], mul[2])) {
        pictures_.insert(key);
        ++prepaintedUsed_;
        return key;
    }
    draw::Picture p = draw::paintSprite(name, size);
    if (p.size <= 0) return {};
    auto* bytes = reinterpret_cast<unsigned char*>(p.rgba.data());
    if (mul[0] < 1 || mul[1] < 1 || mul[2] < 1) {
        for (std::size_t i = 0; i < p.rgba.size() * 4; i += 4) {
            for (int c = 0; c < 3; ++c)
                bytes[i + c] = static_cast<unsigned char>(std::lround(bytes[i + c] * mul[c]));
        }
    }
    cv_add_picture(key.c_str(), p.size, bytes);
    pictures_.insert(key);
    ++paintedInCode_;
    return key;
}

void CanvasPainter::paint(const std::vector<draw::Command>& commands, const draw::Rect* damage) {
    using Kind = draw::Command::Kind;
    const draw::Rect all{0, 0, 0, 0};
    const draw::Rect& limit = damage ? *damage : all;
    // Every command is clipped to the damaged part, and one that lies wholly outside it is not
    // sent to the page at all; a clear fills only that part.
    auto meets = [&](const draw::Rect& r, float margin) {
        return !damage || (r.x - margin < limit.x + limit.w && limit.x < r.x + r.w + margin &&
                           r.y - margin < limit.y + limit.h && limit.y < r.y + r.h + margin);
    };
    bool outside = false;  // the current clip and the damaged part do not meet
    auto clipTo = [&](const draw::Rect* r) {
        outside = false;
        if (!damage) {
            if (r) cv_clip(r->x, r->y, r->w, r->h);
            return;
        }
        draw::Rect both = limit;
        if (r) {
            const float x0 = std::max(r->x, limit.x), y0 = std::max(r->y, limit.y);
            const float x1 = std::min(r->x + r->w, limit.x + limit.w),
                        y1 = std::min(r->y + r->h, limit.y + limit.h);
            outside = x1 <= x0 || y1 <= y0;
            both = draw::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        cv_clip(both.x, both.y, both.w, both.h);
    };
    if (damage) clipTo(nullptr);
    for (const auto& c : commands) {
        const auto& r = c.rect;
        const auto& k = c.colour;
        if (outside && c.kind != Kind::Clip && c.kind != Kind::Clear) continue;
        switch (c.kind) {
            case Kind::Clear:
                cv_clear(limit.x, limit.y, limit.w, limit.h, k.r, k.g, k.b, k.a);
                if (damage) clipTo(nullptr);
                break;
            case Kind::Clip:
                clipTo(&r);
                break;
            case Kind::RoundRect:
                if (meets(r, 0)) cv_round_rect(r.x, r.y, r.w, r.h, c.radius, k.r, k.g, k.b, k.a, c.soft);
                break;
            case Kind::Gradient:
                if (meets(r, 0))
                    cv_gradient(r.x, r.y, r.w, r.h, k.r, k.g, k.b, k.a, c.colourBottom.r, c.colourBottom.g,
                                c.colourBottom.b, c.colourBottom.a);
                break;
            case Kind::Text: {
                // A line's rect is its width and a line's height; its glyphs may reach past both.
                const draw::Rect line{r.x, r.y, r.w,
                                      static_cast<float>(c.px) * static_cast<float>(kLineHeight)};
                if (meets(line, static_cast<float>(c.px) / 2))
                    cv_text(c.text.data(), static_cast<int>(c.text.size()), r.x,
                            r.y + static_cast<float>(std::round(c.px * kAscent)), c.font == draw::Font::Bold,
                            c.px, k.r, k.g, k.b, k.a);
                break;
            }
            case Kind::Image: {
                if (!meets(r, 1)) break;
                const int size = static_cast<int>(r.w);
                const std::string key = pictureFor(c.text, size, k);
                if (!key.empty()) cv_picture(key.c_str(), r.x, r.y, r.w, r.h, k.a);
                break;
            }
        }
    }
}

}  // namespace web
