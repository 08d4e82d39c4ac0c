// Pictures painted from signed distances: every shape is a function giving, for a point, its
// distance to the shape's edge (negative inside), so edges come out smooth at any size.
#include "view/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace draw {
namespace {

struct V {
    float x, y;
};
V operator-(V a, V b) {
    return {a.x - b.x, a.y - b.y};
}
V operator*(V a, float s) {
    return {a.x * s, a.y * s};
}
float dot(V a, V b) {
    return a.x * b.x + a.y * b.y;
}
float len(V a) {
    return std::sqrt(dot(a, a));
}

using Sdf = std::function<float(V)>;
struct Rgb {
    float r, g, b;
};
Rgb rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f};
}
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, float t) {
    return mix(c, {1, 1, 1}, t);
}
Rgb darker(Rgb c, float t) {
    return mix(c, {0, 0, 0}, t);
}

Sdf circle(V c, float r) {
    return [=](V p) { return len(p - c) - r; };
}
Sdf capsule(V a, V b, float r) {
    return [=](V p) {
        V pa = p - a, ba = b - a;
        float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
        return len(pa - ba * h) - r;
    };
}
// Any simple polygon: distance to the nearest edge, negative inside (crossing count).
Sdf polygon(std::vector<V> v) {
    return [v = std::move(v)](V p) {
        float d = dot(p - v[0], p - v[0]);
        float s = 1;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            V e = v[j] - v[i], w = p - v[i];
            V b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
            d = std::min(d, dot(b, b));
            const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
std::vector<V> starPoints(V c, float outer, float inner, int n, float turn = 0) {
    std::vector<V> v;
    for (int k = 0; k < 2 * n; ++k) {
        const float a = -std::numbers::pi_v<float> / 2 + turn + k * std::numbers::pi_v<float> / n;
        const float r = k % 2 ? inner : outer;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}
Sdf star(V c, float outer, float inner, int n, float turn = 0) {
    return polygon(starPoints(c, outer, inner, n, turn));
}
Sdf ngon(V c, float r, int n, float turn = 0) {
    std::vector<V> v;
    for (int k = 0; k < n; ++k) {
        const float a = -std::numbers::pi_v<float> / 2 + turn + k * 2 * std::numbers::pi_v<float> / n;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return polygon(v);
}
Sdf unite(Sdf a, Sdf b) {
    return [=](V p) { return std::min(a(p), b(p)); };
}
Sdf inset(Sdf a, float by) {
    return [=](V p) { return a(p) + by; };
}
// The part of a circle's outline from angle a0 to a1 (radians, clockwise on screen), rounded ends.
Sdf arc(V c, float r, float a0, float a1, float t) {
    V e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)}, e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return [=](V p) {
        V q = p - c;
        float a = std::atan2(q.y, q.x);
        while (a < a0) a += 2 * std::numbers::pi_v<float>;
        if (a <= a1) return std::fabs(len(q) - r) - t;
        return std::min(len(p - e0), len(p - e1)) - t;
    };
}

class Painter {
  public:
    explicit Painter(int size) : size_(size), px_(static_cast<std::size_t>(size) * size, {0, 0, 0, 0}) {}

    // Paints a shape over what is there; `shade` gives its colour at each point.
    // In cells of kCell pixels: a cell whose centre lies farther outside the shape than any of its
    // pixels could be inside is skipped whole. Every shape here is a distance, or changes no faster
    // than kSteepest times one, so a skipped cell holds no pixel the shape covers, and the picture
    // is the same as painting every pixel; most of a small emblem's square is skipped.
    void fill(const Sdf& shape, const std::function<Rgb(V)>& shade, float opacity = 1) {
        constexpr int kCell = 8;
        constexpr float kSteepest = 1.5f;
        const float unit = 2.0f / size_;  // one pixel in the unit square [-1, 1]
        const float aa = 2.0f / size_;
        for (int cy = 0; cy < size_; cy += kCell) {
            const int y1 = std::min(cy + kCell, size_);
            for (int cx = 0; cx < size_; cx += kCell) {
                const int x1 = std::min(cx + kCell, size_);
                const V centre{(cx + x1) * 0.5f * unit - 1, (cy + y1) * 0.5f * unit - 1};
                const float halfDiagonal =
                    0.5f * unit * std::hypot(static_cast<float>(x1 - cx), static_cast<float>(y1 - cy));
                if (shape(centre) - kSteepest * halfDiagonal >= 0.5f * aa) continue;
                for (int y = cy; y < y1; ++y) {
                    for (int x = cx; x < x1; ++x) {
                        V p{(x + 0.5f) * 2.0f / size_ - 1, (y + 0.5f) * 2.0f / size_ - 1};
                        const float d = shape(p);
                        const float cover = std::clamp(0.5f - d / aa, 0.0f, 1.0f) * opacity;
                        if (cover <= 0) continue;
                        const Rgb c = shade(p);
                        auto& dst = px_[static_cast<std::size_t>(y) * size_ + x];
                        const float outA = cover + dst[3] * (1 - cover);
                        for (int k = 0; k < 3; ++k) {
                            const float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
                            dst[k] = outA > 0 ? (src * cover + dst[k] * dst[3] * (1 - cover)) / outA : 0;
                        }
                        dst[3] = outA;
                    }
                }
            }
        }
    }
    void fill(const Sdf& shape, Rgb colour, float opacity = 1) {
        fill(
            shape, [colour](V) { return colour; }, opacity);
    }

    Picture done() const {
        Picture out;
        out.size = size_;
        out.rgba.resize(px_.size());
        for (std::size_t i = 0; i < px_.size(); ++i) {
            auto b = [&](int k) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(px_[i][k], 0.0f, 1.0f) * 255));
            };
            // R, G, B, A in memory order on a little-endian machine.
            out.rgba[i] = b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
        }
        return out;
    }

  private:
    int size_;
    std::vector<std::array<float, 4>> px_;
};

// A light from the top left: the shape's colour lightens above and darkens below.
std::function<Rgb(V)> lit(Rgb base) {
    return [base](V p) {
        const float t = std::clamp((p.x + p.y) * 0.35f, -0.5f, 0.5f);
        return t < 0 ? lighter(base, -t * 0.7f) : darker(base, t * 0.5f);
    };
}

// A badge: its outline in a dark rim, a lit face, a soft highlight and an emblem in pale gold-white.
void badge(Painter& p, const Sdf& shape, Rgb colour, const std::vector<Sdf>& emblem) {
    p.fill(inset(shape, -0.02f), darker(colour, 0.55f), 0.35f);  // a soft ground shadow
    p.fill(shape, darker(colour, 0.35f));
    p.fill(inset(shape, 0.07f), lit(colour));
    p.fill(inset(shape, 0.16f), darker(colour, 0.12f), 0.55f);
    p.fill([shape](V q) { return std::max(shape(q) + 0.1f, q.y + q.x * 0.3f + 0.15f); }, {1, 1, 1}, 0.18f);
    for (const auto& e : emblem) {
        p.fill(inset(e, -0.025f), darker(colour, 0.6f), 0.5f);
        p.fill(e, lighter(colour, 0.85f));
    }
}

Picture paint(const std::string& name, int size) {
    Painter p(size);
    const V o{0, 0};
    if (name == "zombie") {
        badge(
            p, circle(o, 0.86f), rgb(230, 94, 119),
            {capsule({-0.42f, -0.3f}, {-0.16f, -0.04f}, 0.07f),
             capsule({-0.42f, -0.04f}, {-0.16f, -0.3f}, 0.07f),
             capsule({0.16f, -0.3f}, {0.42f, -0.04f}, 0.07f), capsule({0.16f, -0.04f}, {0.42f, -0.3f}, 0.07f),
             capsule({-0.38f, 0.3f}, {0.38f, 0.3f}, 0.055f), capsule({-0.2f, 0.2f}, {-0.2f, 0.4f}, 0.04f),
             capsule({0.0f, 0.2f}, {0.0f, 0.4f}, 0.04f), capsule({0.2f, 0.2f}, {0.2f, 0.4f}, 0.04f)});
    } else if (name == "bronze") {
        badge(p, circle(o, 0.86f), rgb(154, 134, 99), {star({0, 0.03f}, 0.46f, 0.2f, 5)});
    } else if (name == "silver") {
        badge(p, ngon(o, 0.9f, 6), rgb(135, 135, 135),
              {polygon({{-0.45f, -0.12f},
                        {0, -0.44f},
                        {0.45f, -0.12f},
                        {0.45f, 0.05f},
                        {0, -0.27f},
                        {-0.45f, 0.05f}}),
               polygon({{-0.45f, 0.18f},
                        {0, -0.14f},
                        {0.45f, 0.18f},
                        {0.45f, 0.35f},
                        {0, 0.03f},
                        {-0.45f, 0.35f}})});
    } else if (name == "gold") {
        badge(p, star(o, 0.92f, 0.8f, 16), rgb(242, 202, 12), {star({0, 0.04f}, 0.52f, 0.22f, 5)});
    } else if (name == "platinum") {
        badge(p, ngon(o, 0.9f, 8, std::numbers::pi_v<float> / 8), rgb(69, 150, 31),
              {star({-0.36f, 0.1f}, 0.22f, 0.095f, 5), star({0.36f, 0.1f}, 0.22f, 0.095f, 5),
               star({0, -0.14f}, 0.3f, 0.13f, 5)});
    } else if (name == "diamond") {
        const std::vector<V> gem{
            {-0.55f, -0.62f}, {0.55f, -0.62f}, {0.9f, -0.2f}, {0, 0.88f}, {-0.9f, -0.2f}};
        badge(p, polygon(gem), rgb(9, 117, 255),
              {capsule({-0.62f, -0.2f}, {0.62f, -0.2f}, 0.035f), capsule({-0.25f, -0.2f}, {0, 0.55f}, 0.035f),
               capsule({0.25f, -0.2f}, {0, 0.55f}, 0.035f), capsule({-0.25f, -0.2f}, {-0.05f, -0.5f}, 0.035f),
               capsule({0.25f, -0.2f}, {0.05f, -0.5f}, 0.035f)});
    } else if (name == "genius") {
        badge(p, star(o, 0.95f, 0.68f, 8, std::numbers::pi_v<float> / 8), rgb(209, 81, 255),
              {polygon({{-0.45f, 0.3f},
                        {-0.5f, -0.25f},
                        {-0.22f, 0.0f},
                        {0, -0.38f},
                        {0.22f, 0.0f},
                        {0.5f, -0.25f},
                        {0.45f, 0.3f}}),
               capsule({-0.42f, 0.42f}, {0.42f, 0.42f}, 0.06f)});
    } else if (name == "heart-empty") {
        // No lives: the heart's outline around a faint inside, so it reads empty without colour.
        const Sdf heart = unite(unite(circle({-0.36f, -0.22f}, 0.44f), circle({0.36f, -0.22f}, 0.44f)),
                                polygon({{-0.77f, -0.05f}, {0.77f, -0.05f}, {0, 0.82f}}));
        p.fill(heart, rgb(255, 107, 107), 0.15f);
        p.fill([heart](V q) { return std::fabs(heart(q) + 0.08f) - 0.08f; }, rgb(255, 107, 107));
    } else if (name == "heart" || name == "refill") {
        const Sdf heart = unite(unite(circle({-0.36f, -0.22f}, 0.44f), circle({0.36f, -0.22f}, 0.44f)),
                                polygon({{-0.77f, -0.05f}, {0.77f, -0.05f}, {0, 0.82f}}));
        p.fill(heart, lit(rgb(255, 107, 107)));
        p.fill([heart](V q) { return std::max(heart(q) + 0.14f, q.y + 0.22f); }, {1, 1, 1}, 0.3f);
        if (name == "refill") {
            // A plus on the heart: the offer of more lives.
            p.fill(capsule({-0.3f, 0.0f}, {0.3f, 0.0f}, 0.1f), {1, 1, 1});
            p.fill(capsule({0.0f, -0.3f}, {0.0f, 0.3f}, 0.1f), {1, 1, 1});
        }
    } else if (name == "level-up" || name == "level-down") {
        // The level panel: an arrow up on a green disc, or down on a calm blue one (a drop is told
        // gently); the arrow's way says it without the colour.
        const bool up = name == "level-up";
        const float s = up ? 1.0f : -1.0f;  // the arrow's way: y grows down the picture
        badge(p, circle(o, 0.86f), up ? rgb(46, 184, 108) : rgb(96, 120, 214),
              {polygon(up ? std::vector<V>{{0, -0.58f}, {0.44f, -0.08f}, {-0.44f, -0.08f}}
                          : std::vector<V>{{0, 0.58f}, {-0.44f, 0.08f}, {0.44f, 0.08f}}),
               capsule({0, -0.12f * s}, {0, 0.5f * s}, 0.14f)});
    } else if (name == "logo") {
        p.fill(circle(o, 0.9f), lit(rgb(255, 181, 71)));
        const Rgb ink = rgb(22, 26, 46);
        p.fill(arc({0, -0.2f}, 0.3f, -std::numbers::pi_v<float> * 1.05f, std::numbers::pi_v<float> * 0.5f,
                   0.11f),
               ink);
        p.fill(capsule({0, 0.1f}, {0, 0.2f}, 0.11f), ink);
        p.fill(circle({0, 0.5f}, 0.12f), ink);
    } else if (name == "speaker" || name == "speaker-off") {
        // Painted in the interface's text colour, on the sound switch.
        const Rgb ink = rgb(245, 246, 250);
        p.fill(polygon({{-0.72f, -0.24f},
                        {-0.36f, -0.24f},
                        {0.04f, -0.62f},
                        {0.04f, 0.62f},
                        {-0.36f, 0.24f},
                        {-0.72f, 0.24f}}),
               ink);
        if (name == "speaker") {
            p.fill(arc({0.04f, 0}, 0.32f, -0.85f, 0.85f, 0.07f), ink);
            p.fill(arc({0.04f, 0}, 0.6f, -0.85f, 0.85f, 0.07f), ink);
        } else {
            p.fill(capsule({0.3f, -0.28f}, {0.82f, 0.28f}, 0.08f), rgb(255, 107, 107));
            p.fill(capsule({0.3f, 0.28f}, {0.82f, -0.28f}, 0.08f), rgb(255, 107, 107));
        }
    } else if (name == "chart") {
        // Three bars on a baseline: the statistics card.
        const Rgb ink = rgb(245, 246, 250);
        p.fill(capsule({-0.5f, 0.55f}, {-0.5f, 0.15f}, 0.13f), rgb(76, 217, 138));
        p.fill(capsule({0.0f, 0.55f}, {0.0f, -0.2f}, 0.13f), rgb(255, 181, 71));
        p.fill(capsule({0.5f, 0.55f}, {0.5f, -0.6f}, 0.13f), rgb(76, 217, 138));
        p.fill(capsule({-0.8f, 0.78f}, {0.8f, 0.78f}, 0.05f), ink);
    } else {
        return {};
    }
    return p.done();
}

}  // namespace

bool knownSprite(std::string_view name) {
    static const std::array<const char*, 16> names{
        "zombie", "bronze",   "silver",     "gold", "platinum", "diamond",     "genius", "heart",
        "refill", "level-up", "level-down", "logo", "speaker",  "speaker-off", "chart",  "heart-empty"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

Picture paintSprite(const std::string& name, int size) {
    if (!knownSprite(name) || size <= 0) return {};
    return paint(name, size);
}

}  // namespace draw
