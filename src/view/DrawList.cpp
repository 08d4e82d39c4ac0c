#include "view/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "language/InterfaceTexts.h"
#include "language/Language.h"
#include "view/Sprites.h"

namespace draw {
namespace {

namespace pal = look::palette;
using window::Box;

constexpr float kBodySize = 17;
constexpr float kSmallestSize = 14;       // 12 CSS pixels on a 360-wide phone: no text shrinks below it
constexpr float kDimmed = 0.42f;          // a button that takes no clicks now, and what it holds
constexpr float kBackdrop = 0.62f;        // how dark a panel's backdrop makes the game behind it
constexpr std::uint64_t kKeepFits = 300;  // builds a fitted text survives unused
constexpr int kNoWrap = 1 << 30;          // a width no line reaches

Color withAlpha(Color c, float a) {
    return Color{c.r, c.g, c.b, c.a * a};
}
Color mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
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

// Relative luminance, as the contrast of text and background is measured.
float luminance(Color c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// A text colour mixed towards white until it stands 4.5 : 1 against the lightest card it sits on.
Color readableOnDark(Color c) {
    constexpr float kLeast = 0.50f;
    Color out = c;
    for (float t = 0.1f; luminance(out) < kLeast && t <= 1.0f; t += 0.1f)
        out = mix(c, Color{1, 1, 1, c.a}, t);
    return out;
}

// The colour a label's text is drawn in. A colour the game chose (a rank's, a verdict's) is
// lightened until it reads on the dark cards.
Color labelColour(const platform::Label& label, const look::Look& l) {
    const Color colour = look::displayColor(label.color, l.text);
    return label.color == platform::kWhite ? colour : readableOnDark(colour);
}

Rect inset(Rect r, float by) {
    return Rect{r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

// Where an object is drawn: its box moved by its own and its parents' slide.
Box drawnBox(const platform::GameObject& o) {
    Box b = window::boxOf(o);
    for (const auto* p = &o; p; p = p->parent()) b.y += p->offsetY;
    return b;
}

Rect intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Rect paintedBox(const Command& c) {
    // A text's glyphs may reach a little past its line; a soft shadow fills its own box.
    if (c.kind == Command::Kind::Text)
        return Rect{c.rect.x - 2, c.rect.y - 2, c.rect.w + 4, c.rect.h + static_cast<float>(c.px) / 2 + 4};
    return c.rect;
}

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

std::size_t DrawList::FitHash::operator()(const FitKeyView& k) const {
    std::uint64_t h = std::hash<std::string_view>{}(k.text);
    const FitParams& p = k.params;
    for (int v : {p.startPx, p.minPx, p.wPx, p.hPx, (p.bold ? 1 : 0) | (p.wrap ? 2 : 0)})
        h = hashMix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)));
    return static_cast<std::size_t>(h);
}

void DrawList::setOutputSize(int width, int height) {
    if (std::max(width, 1) != outW_ || std::max(height, 1) != outH_) whole_ = true;
    outW_ = std::max(width, 1);
    outH_ = std::max(height, 1);
    const float scale = std::min(outW_ / canvasW_, outH_ / canvasH_);
    // Every fit is for one scale's pixel sizes: at another, none would be used again.
    if (scale != scale_) fits_.clear();
    scale_ = scale;
    offsetX_ = std::floor((outW_ - canvasW_ * scale_) / 2);
    offsetY_ = std::floor((outH_ - canvasH_ * scale_) / 2);
}

void DrawList::setCanvasSize(float width, float height) {
    if (width == canvasW_ && height == canvasH_) return;
    canvasW_ = width;
    canvasH_ = height;
    const int w = outW_, h = outH_;
    outW_ = outH_ = 0;  // the same output, fitted again
    setOutputSize(w, h);
}

Rect DrawList::toPx(const Box& b) const {
    // Whole pixels, so the pieces of a rounded box meet without seams.
    const float x0 = std::round(offsetX_ + b.x * scale_), y0 = std::round(offsetY_ + b.y * scale_);
    const float x1 = std::round(offsetX_ + (b.x + b.w) * scale_),
                y1 = std::round(offsetY_ + (b.y + b.h) * scale_);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// ---------------------------------------------------------------- boxes

void DrawList::push(const Command& c) {
    commands_.push_back(c);
    std::uint64_t h = hashMix(static_cast<std::uint64_t>(c.kind), static_cast<std::uint64_t>(c.px));
    h = hashFloat(hashFloat(hashFloat(hashFloat(h, c.rect.x), c.rect.y), c.rect.w), c.rect.h);
    h = hashColor(hashColor(h, c.colour), c.colourBottom);
    h = hashMix(hashFloat(h, c.radius), (c.soft ? 1u : 0u) | (c.font == Font::Bold ? 2u : 0u));
    stamps_.push_back(hashMix(h, std::hash<std::string_view>{}(c.text)));
    boxes_.push_back(paintedBox(c));
}

void DrawList::findDamage() {
    const Rect all{0, 0, static_cast<float>(outW_), static_cast<float>(outH_)};
    bool whole = whole_ || stamps_.size() != lastStamps_.size();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (std::size_t i = 0; !whole && i < stamps_.size(); ++i) {
        if (stamps_[i] == lastStamps_[i]) continue;
        const auto kind = commands_[i].kind;
        // A changed clip, clear or backdrop changes what everything after it shows.
        if (kind == Command::Kind::Clip || kind == Command::Kind::Clear || kind == Command::Kind::Gradient)
            whole = true;
        for (const Rect& r : {boxes_[i], lastBoxes_[i]}) {
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.w);
            y1 = std::max(y1, r.y + r.h);
        }
    }
    whole_ = false;
    if (whole) {
        damage_ = all;
    } else if (x1 <= x0 || y1 <= y0) {
        damage_ = Rect{};
    } else {
        damage_ = intersect(all, Rect{std::floor(x0) - 1, std::floor(y0) - 1, std::ceil(x1 - x0) + 3,
                                      std::ceil(y1 - y0) + 3});
        damage_ =
            Rect{std::floor(damage_.x), std::floor(damage_.y), std::ceil(damage_.w), std::ceil(damage_.h)};
    }
}

void DrawList::clip(const Rect& r) {
    if (r == clip_) return;
    clip_ = r;
    Command c;
    c.kind = Command::Kind::Clip;
    c.rect = r;
    push(c);
}

void DrawList::roundRect(Rect r, float radius, Color colour, bool soft) {
    if (r.w < 1 || r.h < 1 || colour.a <= 0) return;
    const float w = static_cast<float>(std::lround(r.w)), h = static_cast<float>(std::lround(r.h));
    const float rad = static_cast<float>(std::lround(std::min({radius, r.w / 2, r.h / 2})));
    Command c;
    c.kind = Command::Kind::RoundRect;
    c.rect = Rect{static_cast<float>(std::lround(r.x)), static_cast<float>(std::lround(r.y)), w, h};
    c.radius = rad < 1 && !soft ? 0 : std::max(rad, 1.0f);
    c.colour = colour;
    c.soft = soft;
    push(c);
}

void DrawList::face(Rect r, const look::Look& l, Color fill, float alpha, const Edge* edge) {
    const float rad = l.radius * scale_;
    if (l.shadow) {
        const float blur = 10 * scale_;
        roundRect(Rect{r.x - blur / 2, r.y - blur / 2 + 4 * scale_, r.w + blur, r.h + blur}, rad + blur,
                  Color{0, 0, 0, 0.32f * alpha * fill.a}, true);
    }
    if (edge || l.border.a > 0) {
        roundRect(r, rad, withAlpha(edge ? edge->colour : l.border, alpha));
        // A warning's edge stays at least two pixels wide, to be seen on the smallest screen.
        const float bw = edge ? std::max(2.0f, std::round(edge->width * scale_))
                              : std::max(1.0f, std::round(1.5f * scale_));
        roundRect(inset(r, bw), std::max(0.0f, rad - bw), withAlpha(fill, alpha));
    } else {
        roundRect(r, rad, withAlpha(fill, alpha));
    }
}

void DrawList::backdrop(float alpha) {
    roundRect(Rect{0, 0, static_cast<float>(outW_), static_cast<float>(outH_)}, 0,
              Color{5 / 255.0f, 7 / 255.0f, 16 / 255.0f, alpha});
}

// ---------------------------------------------------------------- texts

namespace {

// The question particle and its persons and tenses ("mi?", "mısın", "müydü"): it belongs to the
// word it asks about, so a wrapped line never starts with it.
bool questionParticle(std::string_view word) {
    while (!word.empty() && std::strchr("?!.,;:", word.back())) word.remove_suffix(1);
    static constexpr std::string_view stems[] = {"mi", "m\u0131", "mu", "m\u00FC"};
    static constexpr std::string_view endings[] = {
        "",         "sin", "s\u0131n", "sun", "s\u00FCn", "dir",   "d\u0131r",       "dur",
        "d\u00FCr", "ydi", "yd\u0131", "ydu", "yd\u00FC", "yim",   "y\u0131m",       "yum",
        "y\u00FCm", "yiz", "y\u0131z", "yuz", "y\u00FCz", "siniz", "s\u0131n\u0131z"};
    for (auto stem : stems) {
        if (!word.starts_with(stem)) continue;
        const auto rest = word.substr(stem.size());
        for (auto e : endings) {
            if (rest == e) return true;
        }
    }
    return false;
}

}  // namespace

// Greedy word wrap inside `width` pixels; explicit line breaks are kept.
void DrawList::wrapLines(std::string_view text, Font font, int px, int width, Fit& out) {
    out.lines.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
        // The line so far is para[lineStart, lineEnd): words and the single spaces between them.
        std::size_t lineStart = 0, lineEnd = 0, p = 0;
        while (p <= para.size()) {
            std::size_t sp = para.find(' ', p);
            // A question particle goes with the word before it.
            while (sp != std::string_view::npos) {
                const std::size_t next = para.find(' ', sp + 1);
                const std::size_t nextEnd = next == std::string_view::npos ? para.size() : next;
                if (!questionParticle(para.substr(sp + 1, nextEnd - sp - 1))) break;
                sp = next;
            }
            const std::size_t wordEnd = sp == std::string_view::npos ? para.size() : sp;
            const bool empty = lineEnd == lineStart;
            const std::size_t from = empty ? p : lineStart;
            if (!empty && width < kNoWrap &&
                measure_.width(para.substr(from, wordEnd - from), font, px) > width) {
                out.lines.emplace_back(para.substr(lineStart, lineEnd - lineStart));
                lineStart = p;
            } else {
                lineStart = from;
            }
            lineEnd = wordEnd;
            if (sp == std::string_view::npos) break;
            p = sp + 1;
        }
        out.lines.emplace_back(para.substr(lineStart, lineEnd - lineStart));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

DrawList::FitParams DrawList::fitParams(const look::Look& l, float boxW, float boxH) const {
    const float size = l.fontSize > 0 ? l.fontSize : kBodySize;
    FitParams p;
    p.startPx = std::clamp(static_cast<int>(std::lround(size * scale_)), 6, 400);
    const float minSize =
        l.minFontSize > 0 ? l.minFontSize : std::min(size, std::max(kSmallestSize, size * 0.7f));
    p.minPx = std::min(p.startPx, std::max(6, static_cast<int>(std::lround(minSize * scale_))));
    p.wPx = static_cast<int>(boxW * scale_);
    p.hPx = static_cast<int>(boxH * scale_);
    p.bold = l.bold;
    p.wrap = l.wrap;
    return p;
}

const DrawList::Fit* DrawList::fit(std::string_view s, const look::Look& l, float boxW, float boxH) {
    if (s.empty()) return nullptr;
    const FitParams p = fitParams(l, boxW, boxH);
    if (auto it = fits_.find(FitKeyView{s, p}); it != fits_.end()) {
        it->second.lastUse = builds_;
        return &it->second;
    }

    // Shrink to fit, then wrap: the largest size whose lines fit the box wins.
    Fit f;
    f.font = l.bold ? Font::Bold : Font::Regular;
    for (int px = p.startPx;; px = std::max(p.minPx, px - std::max(1, px / 14))) {
        f.px = px;
        wrapLines(s, f.font, px, l.wrap && p.wPx > 0 ? p.wPx : kNoWrap, f);
        f.widths.clear();
        for (auto& line : f.lines) f.widths.push_back(line.empty() ? 0 : measure_.width(line, f.font, px));
        f.skip = measure_.lineSkip(f.font, px);
        const int widest = *std::max_element(f.widths.begin(), f.widths.end());
        const int height = static_cast<int>(f.lines.size()) * f.skip;
        const bool fits = (p.wPx <= 0 || widest <= p.wPx) && (p.hPx <= 0 || height <= p.hPx);
        if (fits || px == p.minPx) break;
    }
    f.w = std::max(1, *std::max_element(f.widths.begin(), f.widths.end()));
    f.h = std::max(1, static_cast<int>(f.lines.size()) * f.skip);
    f.lastUse = builds_;
    return &fits_.emplace(FitKey{std::string(s), p}, std::move(f)).first->second;
}

bool DrawList::quickLine(std::string_view s, const look::Look& l, float boxW, float boxH, Fit& out) {
    if (s.empty() || s.find('\n') != std::string_view::npos) return false;
    const FitParams p = fitParams(l, boxW, boxH);
    const Font font = l.bold ? Font::Bold : Font::Regular;
    if (!measure_.quickToMeasure(s, font, p.startPx)) return false;
    // Its lines keep views into this build's own copy of the text, which never grows past its
    // room; a text that would not fit there takes a kept fit instead.
    if (quickText_.size() + s.size() > quickText_.capacity()) return false;
    const int w = measure_.width(s, font, p.startPx), skip = measure_.lineSkip(font, p.startPx);
    // Only a line that fits at its size, which is what a kept fit would hold.
    if ((p.wPx > 0 && w > p.wPx) || (p.hPx > 0 && skip > p.hPx)) return false;
    const std::size_t at = quickText_.size();
    quickText_.append(s);
    out.font = font;
    out.px = p.startPx;
    out.skip = skip;
    out.w = std::max(1, w);
    out.h = std::max(1, skip);
    quickLine_ = std::string_view(quickText_).substr(at, s.size());
    return true;
}

void DrawList::text(std::string_view s, const look::Look& l, Color colour, const Box& box, float alpha) {
    const float pad = l.padding;
    const float w = box.w > 0 ? std::max(1.0f, box.w - 2 * pad) : 0;
    const float h = box.h > 0 ? std::max(1.0f, box.h - 4) : 0;
    // A line quick to measure (a countdown's figures) is measured anew and keeps no fit, so a new
    // tenth allocates nothing.
    Fit quick;
    const bool isQuick = quickLine(s, l, w, h, quick);
    const Fit* f = isQuick ? &quick : fit(s, l, w, h);
    if (!f) return;
    const Rect b = toPx(box);
    float x;
    if (box.w <= 0 || l.align == look::Align::Centre) {
        x = b.x + (b.w - static_cast<float>(f->w)) / 2;
    } else if (l.align == look::Align::Left) {
        x = b.x + pad * scale_;
    } else {
        x = b.x + b.w - pad * scale_ - static_cast<float>(f->w);
    }
    x = std::round(x);
    const float y = std::round(b.y + (b.h - static_cast<float>(f->h)) / 2);
    if (isQuick) {
        Command c;
        c.kind = Command::Kind::Text;
        c.rect = Rect{x, y, static_cast<float>(f->w), static_cast<float>(f->skip)};
        c.font = f->font;
        c.px = f->px;
        c.colour = withAlpha(colour, alpha);
        c.text = quickLine_;
        push(c);
        // The painter may know the line's box to the pixel: the damage then leaves out the room
        // kept for glyphs reaching below a line.
        if (const int painted = measure_.paintedHeight(c.text, c.font, c.px); painted > 0)
            boxes_.back() = Rect{x - 2, y - 2, c.rect.w + 4, static_cast<float>(painted) + 4};
        return;
    }
    for (std::size_t i = 0; i < f->lines.size(); ++i) {
        if (f->lines[i].empty()) continue;
        int lineX = 0;  // inside the block, which is as wide as its widest line
        if (l.align == look::Align::Centre) lineX = (f->w - f->widths[i]) / 2;
        if (l.align == look::Align::Right) lineX = f->w - f->widths[i];
        Command c;
        c.kind = Command::Kind::Text;
        c.rect = Rect{x + static_cast<float>(lineX), y + static_cast<float>(static_cast<int>(i) * f->skip),
                      static_cast<float>(f->widths[i]), static_cast<float>(f->skip)};
        c.font = f->font;
        c.px = f->px;
        c.colour = withAlpha(colour, alpha);
        c.text = f->lines[i];
        push(c);
    }
}

// ---------------------------------------------------------------- pictures

void DrawList::picture(std::string_view sprite, const Box& box, Color tint, float alpha) {
    const Rect b = toPx(box);
    const float size = static_cast<float>(static_cast<int>(std::max(b.w, b.h)));
    if (size <= 0) return;
    Command c;
    c.kind = Command::Kind::Image;
    c.rect = Rect{b.x + (b.w - size) / 2, b.y + (b.h - size) / 2, size, size};
    c.colour = withAlpha(tint, alpha);
    c.text = sprite;
    push(c);
}

// ---------------------------------------------------------------- widgets

void DrawList::drawButton(const platform::GameObject& o, const platform::Button& b, const look::Look& l,
                          Rect px, float alpha, const PointerState& pointer) {
    const bool held = pointer.pressed == &o && pointer.hover == &o;
    Color fill = l.fill;
    if (b.interactable && held) {
        fill = mix(fill, Color{0, 0, 0, fill.a}, 0.18f);
    } else if (b.interactable && pointer.hover == &o) {
        fill = mix(fill, Color{1, 1, 1, fill.a}, 0.12f);
    }
    if (fill.a <= 0) return;
    if (held) px.y += std::round(1.5f * scale_);  // a held button sinks a little
    face(px, l, fill, alpha);
}

void DrawList::drawCard(const look::Look& l, Rect px, float alpha, const Edge* edge) {
    if (l.fill.a > 0) face(px, l, l.fill, alpha, edge);
    if (l.fill.a < 1 && l.border.a > 0) {
        // An outline only: a ring of the border colour around a see-through middle.
        const float bw = std::max(1.0f, std::round(3 * scale_));
        roundRect(px, l.radius * scale_, withAlpha(l.border, alpha * 0.9f));
        roundRect(inset(px, bw), l.radius * scale_ - bw, withAlpha(pal::card, alpha));
        if (l.fill.a > 0) roundRect(inset(px, bw), l.radius * scale_ - bw, withAlpha(l.fill, alpha));
    }
}

void DrawList::drawPicture(const platform::GameObject& o, const look::Look& l, const Box& box, Rect px,
                           float alpha, float pictureScale) {
    auto* image = o.widgetAs<platform::Image>();
    const std::string_view sprite =
        image && !image->sprite.empty() ? std::string_view(image->sprite) : (l.icon ? l.icon : "");
    if (!sprite.empty()) {
        const Color tint = image ? look::displayColor(image->color, platform::kWhite) : platform::kWhite;
        Box pic = box;
        if (l.icon && l.iconSize > 0) {
            pic = Box{box.centreX() + l.iconX - l.iconSize / 2, box.centreY() + l.iconY - l.iconSize / 2,
                      l.iconSize, l.iconSize};
        }
        if (pictureScale != 1 && pictureScale > 0) {
            const float w = pic.w * pictureScale, h = pic.h * pictureScale;
            pic = Box{pic.centreX() - w / 2, pic.centreY() - h / 2, w, h};
        }
        // A name with no painted picture still shows where it sits.
        if (knownSprite(sprite)) {
            picture(sprite, pic, tint, alpha);
        } else {
            roundRect(toPx(pic), 12 * scale_, withAlpha(tint, alpha));
        }
    } else if (image && l.fill.a <= 0) {
        roundRect(px, 8 * scale_, withAlpha(look::displayColor(image->color, platform::kWhite), alpha));
    }
}

void DrawList::drawLabel(const platform::Label& label, const look::Look& l, const Box& box, float alpha) {
    // A left-aligned text beside an icon keeps clear of it through the look's padding.
    text(label.text, l, labelColour(label, l), box, alpha);
}

void DrawList::drawSlider(const platform::Slider& s, const look::Look& l, Rect px, float alpha,
                          const std::vector<window::DrawItem>& items) {
    const float range = s.max() - s.min();
    const float t = range > 0 ? std::clamp((s.value() - s.min()) / range, 0.0f, 1.0f) : 0.0f;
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
        roundRect(Rect{px.x, px.y, std::max(px.h, std::round(px.w * t)), px.h}, rad, withAlpha(fill, alpha));
}

void DrawList::drawItem(const window::DrawItem& item, const std::vector<window::DrawItem>& items,
                        const PointerState& pointer) {
    const platform::GameObject& o = *item.object;
    if (!item.drawn) return;
    const look::Look* own = item.look;
    // A caption with no look of its own takes its button's text style.
    if (!own && o.widgetAs<platform::Label>() && o.parent() && o.parent()->widgetAs<platform::Button>()) {
        own = look::lookFor(o.parent()->name);
        if (!own) own = &defaultLook(*o.parent());
    }
    const look::Look& l = own ? *own : defaultLook(o);
    Box box = window::boxOf(o);
    box.y += item.offsetY;
    const Rect px = toPx(box);
    const float alpha = (item.dimmed ? kDimmed : 1.0f) * std::clamp(item.opacity, 0.0f, 1.0f);

    if (l.backdrop) backdrop(kBackdrop * std::clamp(item.opacity, 0.0f, 1.0f));
    auto* label = o.widgetAs<platform::Label>();
    if (auto* button = o.widgetAs<platform::Button>()) {
        drawButton(o, *button, l, px, alpha, pointer);
    } else if (l.fill.a > 0 || l.border.a > 0) {
        // A label the game shows in its red warns: its card is edged in the label's colour, at once.
        const bool warns = label && l.warningEdge > 0 && label->color == platform::kRed;
        const Edge edge{warns ? labelColour(*label, l) : Color{}, l.warningEdge};
        drawCard(l, px, alpha, warns ? &edge : nullptr);
    }
    drawPicture(o, l, box, px, alpha, item.pictureScale);
    if (label) drawLabel(*label, l, box, alpha);
    if (auto* slider = o.widgetAs<platform::Slider>()) drawSlider(*slider, l, px, alpha, items);
}

// The keyboard's focus: a ring clear of the button's face, in the text colour, so it reads on
// every face and on the backdrop (painted as four bars; the commands have no outline).
void DrawList::drawFocusRing(const platform::GameObject& o) {
    const Rect b = toPx(window::boxOf(o));
    const float gap = std::round(4 * scale_), w = std::max(2.0f, std::round(3 * scale_));
    const Rect outer{b.x - gap - w, b.y - gap - w, b.w + 2 * (gap + w), b.h + 2 * (gap + w)};
    const Color c = pal::text;
    roundRect(Rect{outer.x, outer.y, outer.w, w}, 0, c);
    roundRect(Rect{outer.x, outer.y + outer.h - w, outer.w, w}, 0, c);
    roundRect(Rect{outer.x, outer.y + w, w, outer.h - 2 * w}, 0, c);
    roundRect(Rect{outer.x + outer.w - w, outer.y + w, w, outer.h - 2 * w}, 0, c);
}

// ---------------------------------------------------------------- the test ads

void DrawList::adTag(float x, float y) {
    const Box t{x, y, 116, 22};
    roundRect(toPx(t), 5 * scale_, pal::accent);
    text(words_->testAd, look::Look{.fontSize = 14, .bold = true}, pal::onAccent, t, 1);
}

void DrawList::drawAd(const window::ScreenAd& ad) {
    const Box box = ad.box;
    const Rect px = toPx(box);
    const look::Look caption{.fontSize = 14, .bold = true};
    const look::Look small{.fontSize = 14};
    const look::Look title{.fontSize = 22, .bold = true};
    const Color ink{0.25f, 0.27f, 0.33f, 1};
    switch (ad.kind) {
        case window::ScreenAd::Kind::Banner:
            roundRect(px, 6 * scale_, pal::ad);
            adTag(box.x + 8, box.y + 14);
            text(words_->banner, caption, ink, Box{box.x + 128, box.y, box.w - 136, box.h}, 1);
            break;
        case window::ScreenAd::Kind::MediumRectangle:
            roundRect(Rect{px.x, px.y + 4 * scale_, px.w, px.h}, 12 * scale_, Color{0, 0, 0, 0.3f}, true);
            roundRect(px, 10 * scale_, pal::ad);
            adTag(box.x + 10, box.y + 10);
            text(words_->testAdTitle, title, ink, Box{box.x, box.y + 80, box.w, 40}, 1);
            text(words_->mediumRectangle, small, ink, Box{box.x, box.y + 122, box.w, 24}, 1);
            break;
        case window::ScreenAd::Kind::Interstitial:
        case window::ScreenAd::Kind::RewardedVideo: {
            roundRect(px, 0, Color{12 / 255.0f, 14 / 255.0f, 24 / 255.0f, 1});
            adTag(box.x + 16, box.y + 26);
            const bool video = ad.kind == window::ScreenAd::Kind::RewardedVideo;
            text(video ? words_->rewardedVideo : words_->interstitial, title, pal::text,
                 Box{box.x + 20, box.y + box.h / 2 - 70, box.w - 40, 40}, 1);
            text(video ? words_->rewardedVideoHint : words_->interstitialHint, small, pal::muted,
                 Box{box.x + 20, box.y + box.h / 2 - 30, box.w - 40, 24}, 1);
            if (video) {
                const Box track{box.x + 40, box.y + box.h / 2 + 20, box.w - 80, 10};
                const Rect tp = toPx(track);
                roundRect(tp, tp.h / 2, pal::cardRaised);
                const float t = std::clamp(ad.progress, 0.0f, 1.0f);
                if (t > 0)
                    roundRect(Rect{tp.x, tp.y, std::max(tp.h, std::round(tp.w * t)), tp.h}, tp.h / 2,
                              pal::accent);
                char pct[32];
                std::snprintf(pct, sizeof pct, "%s%d%s", words_->percentBefore.c_str(),
                              static_cast<int>(t * 100), words_->percentAfter.c_str());
                text(pct, small, pal::muted, Box{track.x, track.y + 16, track.w, 22}, 1);
            }
            const Box close = window::adCloseBox(ad);
            roundRect(toPx(close), 26 * scale_, pal::cardRaised);
            text("\u2715", look::Look{.fontSize = 20, .bold = true}, pal::text, close, 1);
            break;
        }
    }
}

// ---------------------------------------------------------------- the whole picture

void DrawList::build(const std::vector<window::DrawItem>& items, const std::vector<window::ScreenAd>& ads,
                     const PointerState& pointer) {
    ++builds_;
    if (builds_ % (2 * kKeepFits) == 0) evict();
    // The test ads speak the player's language.
    const Language* language =
        items.empty() ? nullptr : items.front().object->engine().findComponent<Language>();
    words_ = &texts::phrases(language ? language->dil : 0);
    commands_.clear();
    quickText_.clear();
    clip_ = Rect{};
    std::swap(stamps_, lastStamps_);
    std::swap(boxes_, lastBoxes_);
    stamps_.clear();
    boxes_.clear();

    Command clear;
    clear.kind = Command::Kind::Clear;
    clear.colour =
        Color{pal::backgroundLow.r * 0.7f, pal::backgroundLow.g * 0.7f, pal::backgroundLow.b * 0.7f, 1};
    push(clear);

    // One calm backdrop: a soft vertical fade over the canvas.
    const Rect canvas = toPx(Box{0, 0, canvasW_, canvasH_});
    Command fade;
    fade.kind = Command::Kind::Gradient;
    fade.rect = canvas;
    fade.colour = mix(pal::background, Color{0.16f, 0.15f, 0.32f, 1}, 0.6f);
    fade.colourBottom = pal::backgroundLow;
    push(fade);

    for (const auto& item : items) {
        // Children of a clipping object show only inside it.
        Rect c = canvas;
        for (auto* p = item.object->parent(); p; p = p->parent()) {
            const look::Look* pl = look::lookFor(*p);
            if (pl && pl->clip) c = intersect(c, toPx(drawnBox(*p)));
        }
        if (c.w <= 0 || c.h <= 0) continue;
        clip(c);
        drawItem(item, items, pointer);
    }
    clip(canvas);
    if (pointer.focus) drawFocusRing(*pointer.focus);
    for (const auto& ad : ads) drawAd(ad);
    findDamage();
}

void DrawList::evict() {
    for (auto it = fits_.begin(); it != fits_.end();) {
        it = builds_ - it->second.lastUse > kKeepFits ? fits_.erase(it) : std::next(it);
    }
}

std::uint64_t DrawList::signature(const std::vector<window::DrawItem>& items,
                                  const std::vector<window::ScreenAd>& ads,
                                  const PointerState& pointer) const {
    std::uint64_t h =
        hashMix(hashMix(0, static_cast<std::uint64_t>(outW_)), static_cast<std::uint64_t>(outH_));
    h = hashMix(hashMix(h, reinterpret_cast<std::uintptr_t>(pointer.hover)),
                reinterpret_cast<std::uintptr_t>(pointer.pressed));
    h = hashMix(h, reinterpret_cast<std::uintptr_t>(pointer.focus));
    std::hash<std::string_view> hs;
    for (const auto& item : items) {
        const auto& o = *item.object;
        h = hashMix(h, reinterpret_cast<std::uintptr_t>(&o));
        h = hashMix(h, (item.drawn ? 1u : 0u) | (item.dimmed ? 2u : 0u));
        h = hashFloat(hashFloat(hashFloat(h, item.opacity), item.offsetY), item.pictureScale);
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
        h = hashFloat(hashFloat(hashFloat(hashFloat(h, ad.box.x), ad.box.y), ad.box.w), ad.box.h);
        h = hashMix(h, static_cast<std::uint64_t>(ad.progress * 200));
    }
    return h;
}

}  // namespace draw
