#pragma once
// The game's drawing decisions, with no drawing library: from the scene's draw items and the ads
// on screen to a list of plain commands that any painter (the SDL window, a browser canvas)
// replays in order. Every choice of what a widget looks like lives here once: faces, borders,
// shadows and the colours of pressed, hovered and dimmed buttons; where pictures go; how a text
// shrinks and wraps to fit its box; the test ads' mock-ups.
//
// The format. A picture is commands(), painted in order, each over what is already there.
// Positions and sizes are output pixels (the 405 x 720 canvas already scaled to the output and
// centred in it); colours are straight RGBA floats from 0 to 1, alpha included.
//
//   kind       fields                         paints
//   Clear      colour                         the whole output, no clip
//   Clip       rect                           nothing; later commands show only inside rect
//   RoundRect  rect, radius, colour, soft     a box with corners of that radius (0: square);
//                                             soft: a shadow whose alpha falls off over the radius
//   Gradient   rect, colour, colourBottom     a vertical fade from colour (top row) to colourBottom
//   Text       rect, font, px, colour, text   one line at px pixels, its top-left corner at
//                                             (rect.x, rect.y), rect.w its measured width; already
//                                             fitted and wrapped, so the painter only draws it
//   Image      rect, text, colour             the picture named text (Sprites.h), square, tinted
//
// An object's motion (window::DrawItem's opacity, offsetY and pictureScale) is applied here: its
// alpha multiplies every command the object makes (a modal card's backdrop too), the slide moves
// its boxes, and the scale grows its picture about the picture's centre, never its text.
//
// RoundRect and Clip rects are whole pixels, so the pieces of a box meet without seams. A
// command's text is a view that stays valid until the next build().
//
// Text is measured through TextMeasure, which the painter gives with the fonts it draws with, so
// fitting and wrapping give the same lines on every painter.
//
// damage() is the part of the output where this build differs from the one before (everything
// after invalidate() or a new output size). A painter that keeps its last picture repaints only
// that part, replaying every command clipped to it; any painter may repaint all instead.
// A line of figures whose painter knows what it paints (TextMeasure::paintedHeight) damages that
// alone, so a countdown's tenth repaints its figures' rows and not the room below them.
//
// Costs: build() allocates only when a text it has not fitted before appears (fits are kept until
// they go unused for 300 builds), unless the measure finds it quick to measure (a line of
// figures, in a painter that composes them): that line is measured at every build and keeps no
// fit; signature() never allocates.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "language/InterfaceTexts.h"
#include "view/Input.h"

namespace draw {

using platform::Color;

enum class Font : std::uint8_t { Regular, Bold };

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

struct Command {
    enum class Kind : std::uint8_t { Clear, Clip, RoundRect, Gradient, Text, Image } kind = Kind::Clear;
    Rect rect;
    Color colour;
    Color colourBottom;  // Gradient
    float radius = 0;    // RoundRect
    bool soft = false;   // RoundRect
    Font font = Font::Regular;
    int px = 0;             // Text: the font's size in pixels
    std::string_view text;  // Text: the line; Image: the sprite's name
};

// Where a command may paint: its rect, and for a text a little more, since glyphs may reach past
// their line. The damage is made of these, and a painter may skip a command whose box does not
// meet the part it repaints.
Rect paintedBox(const Command& c);

// The painter's fonts, for the sizes of texts.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // The width in pixels of one line (no line breaks) in `font` at `px` pixels.
    virtual int width(std::string_view line, Font font, int px) = 0;
    // How far below a line's top the next line's top sits.
    virtual int lineSkip(Font font, int px) = 0;
    // True when measuring this line costs no more than looking a fit up (no allocation, no
    // shaping): the draw list then measures it at each build instead of keeping its fit.
    virtual bool quickToMeasure(std::string_view /*line*/, Font /*font*/, int /*px*/) { return false; }
    // How far below its top a line quick to measure paints, when the painter knows it to the pixel
    // (a line it composes itself); 0 when not, and the damage allows for glyphs past the line.
    virtual int paintedHeight(std::string_view /*line*/, Font /*font*/, int /*px*/) { return 0; }
};

// What the pointer does to the buttons: the one under it and the one held down; and the one the
// keyboard's focus is on (KeyFocus.h), ringed.
struct PointerState {
    const platform::GameObject* hover = nullptr;
    const platform::GameObject* pressed = nullptr;
    const platform::GameObject* focus = nullptr;
};

class DrawList {
  public:
    explicit DrawList(TextMeasure& measure) : measure_(measure) { quickText_.reserve(kQuickTextRoom); }

    // The output in pixels; the canvas is fitted inside it, centred.
    void setOutputSize(int width, int height);
    // The canvas in layout units: the tall 405 x 720 or the wide 720 x 405 (ScreenLayout.h).
    void setCanvasSize(float width, float height);
    float canvasWidth() const { return canvasW_; }
    float canvasHeight() const { return canvasH_; }
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    float scale() const { return scale_; }
    // From output pixels to canvas layout units.
    void toCanvas(float px, float py, float& x, float& y) const {
        x = (px - offsetX_) / scale_;
        y = (py - offsetY_) / scale_;
    }

    // Decides the whole picture again.
    void build(const std::vector<window::DrawItem>& items, const std::vector<window::ScreenAd>& ads,
               const PointerState& pointer);
    const std::vector<Command>& commands() const { return commands_; }
    // Where the picture changed since the last build, in whole pixels; empty when nowhere.
    const Rect& damage() const { return damage_; }
    // The next build counts as changed everywhere (the output lost its picture).
    void invalidate() { whole_ = true; }

    // A cheap fingerprint of everything a picture would show: equal fingerprints, equal pictures.
    std::uint64_t signature(const std::vector<window::DrawItem>& items,
                            const std::vector<window::ScreenAd>& ads, const PointerState& pointer) const;

    std::size_t fittedTexts() const { return fits_.size(); }

  private:
    struct FitParams {
        int startPx = 0, minPx = 0, wPx = 0, hPx = 0;
        bool bold = false, wrap = false;
        bool operator==(const FitParams&) const = default;
    };
    struct FitKey {
        std::string text;
        FitParams params;
    };
    struct FitKeyView {
        std::string_view text;
        FitParams params;
    };
    struct FitHash {
        using is_transparent = void;
        std::size_t operator()(const FitKeyView& k) const;
        std::size_t operator()(const FitKey& k) const { return (*this)(FitKeyView{k.text, k.params}); }
    };
    struct FitEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.params == b.params && std::string_view(a.text) == std::string_view(b.text);
        }
    };
    // A text fitted to a box: its size, its lines and their widths.
    struct Fit {
        Font font = Font::Regular;
        int px = 0, skip = 0, w = 1, h = 1;
        std::vector<std::string> lines;
        std::vector<int> widths;
        std::uint64_t lastUse = 0;
    };

    const texts::Phrases* words_ = &texts::phrases(0);  // the player's language, taken at each build

    Rect toPx(const window::Box& b) const;
    void push(const Command& c);
    void findDamage();
    void clip(const Rect& r);
    void roundRect(Rect r, float radius, Color c, bool soft = false);
    // An edge a face is drawn with in place of its look's border (a warning's, Look::warningEdge).
    struct Edge {
        Color colour;
        float width = 0;  // layout units
    };
    void face(Rect r, const look::Look& l, Color fill, float alpha, const Edge* edge = nullptr);
    void backdrop(float alpha);
    FitParams fitParams(const look::Look& l, float boxW, float boxH) const;
    const Fit* fit(std::string_view s, const look::Look& l, float boxW, float boxH);
    // A one-line text quick to measure, fitted without keeping a fit; false when it takes one.
    bool quickLine(std::string_view s, const look::Look& l, float boxW, float boxH, Fit& out);
    void wrapLines(std::string_view text, Font font, int px, int width, Fit& out);
    void text(std::string_view s, const look::Look& l, Color colour, const window::Box& box, float alpha);
    void picture(std::string_view sprite, const window::Box& box, Color tint, float alpha);

    // One object, by its widget: a button's face, a card, a picture, a text, a bar.
    void drawItem(const window::DrawItem& item, const std::vector<window::DrawItem>& items,
                  const PointerState& pointer);
    void drawButton(const platform::GameObject& o, const platform::Button& b, const look::Look& l, Rect px,
                    float alpha, const PointerState& pointer);
    void drawCard(const look::Look& l, Rect px, float alpha, const Edge* edge = nullptr);
    void drawPicture(const platform::GameObject& o, const look::Look& l, const window::Box& box, Rect px,
                     float alpha, float pictureScale);
    void drawLabel(const platform::Label& label, const look::Look& l, const window::Box& box, float alpha);
    void drawSlider(const platform::Slider& s, const look::Look& l, Rect px, float alpha,
                    const std::vector<window::DrawItem>& items);
    void drawFocusRing(const platform::GameObject& o);
    void drawAd(const window::ScreenAd& ad);
    void adTag(float x, float y);
    void evict();

    TextMeasure& measure_;
    int outW_ = 405, outH_ = 720;
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    float canvasW_ = look::kCanvasWidth, canvasH_ = look::kCanvasHeight;
    std::vector<Command> commands_;
    Rect clip_;
    // Each command's fingerprint and box, this build's and the last one's, for the damage.
    std::vector<std::uint64_t> stamps_, lastStamps_;
    std::vector<Rect> boxes_, lastBoxes_;
    Rect damage_;
    bool whole_ = true;
    std::unordered_map<FitKey, Fit, FitHash, FitEqual> fits_;
    static constexpr std::size_t kQuickTextRoom = 1024;
    std::string quickText_;       // this build's quick lines, never grown past its room
    std::string_view quickLine_;  // the last one
    std::uint64_t builds_ = 0;
};

// The look of an object that the layout table does not name, by its widget.
const look::Look& defaultLook(const platform::GameObject& o);

}  // namespace draw
