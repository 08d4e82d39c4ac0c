#pragma once
// The SDL painter: replays a draw list (DrawList.h) with an SDL renderer, and measures texts with
// SDL_ttf for the draw list's fitting and wrapping. It decides nothing about the picture.
//
// Costs: each line of text is rendered to a texture once per font and size and tinted when drawn,
// and kept while the kept lines stay under half a byte a pixel of the window, about one screen's
// lines (the lines of the picture on screen are always kept); a rounded box is nine pieces of one
// small tile per radius and colour, a pill three, whatever its size; the backdrop's fade is one
// column of pixels, stretched; pictures once per sprite and size; at most kOpenFonts drawing fonts
// stay open, and one measuring font a face, set to each size a fit tries. Tiles unused for 300
// paints are dropped, and everything when the window changes size. Looking a line up builds no text.
// A line of figures (a countdown's tenth, a score) is composed from glyphs kept per size instead
// (WindowFigures.h), and measured from them, once a later paint shows another such line at its
// size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "app/WindowFigures.h"
#include "app/WindowFontFile.h"
#include "view/DrawList.h"
#include "view/Sprites.h"

namespace window {

class SdlPainter final : public draw::TextMeasure {
  public:
    // With no renderer yet it measures texts (its fonts open) and paints nothing until
    // useRenderer: the window lays its first picture out while SDL opens the display.
    SdlPainter(SDL_Renderer* renderer, const std::string& assetsDir);
    void useRenderer(SDL_Renderer* renderer);
    // Renders ahead the lines and pictures `commands` draw that it does not keep yet, with no
    // renderer needed: the next paint only hands them to the renderer (and drops what it did not
    // paint).
    void prepare(const std::vector<draw::Command>& commands);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // False, with a reason, when the fonts cannot be opened.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Drops every texture and font it keeps: after the window changed size none would be drawn
    // again, and a few resizes would otherwise keep several scales' worth.
    void forgetCached();

    // Paints the whole picture, or, given a damaged part, only that part over the last picture.
    void paint(const std::vector<draw::Command>& commands, const draw::Rect* damage = nullptr);

    // Whether the face has a glyph of its own for the character (one it lacks draws as a box).
    bool hasGlyph(draw::Font font, std::uint32_t codePoint);

    int width(std::string_view line, draw::Font font, int px) override;
    int lineSkip(draw::Font font, int px) override;
    bool quickToMeasure(std::string_view line, draw::Font font, int px) override;
    int paintedHeight(std::string_view line, draw::Font font, int px) override;

    // Characters the font could not draw, each reported once on standard error.
    const std::set<std::uint32_t>& missingGlyphs() const { return missing_; }

    static constexpr std::size_t kOpenFonts = 2;  // drawing sizes open at once, each with its glyphs

  private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
        std::size_t bytes = 0;
        SDL_Texture* stretched = nullptr;  // a tile's copy for the pieces drawn stretched
    };
    struct TextKey {
        std::string text;
        int px = 0;
        draw::Font font = draw::Font::Regular;
    };
    struct TextKeyView {
        std::string_view text;
        int px = 0;
        draw::Font font = draw::Font::Regular;
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(const TextKeyView& k) const;
        std::size_t operator()(const TextKey& k) const { return (*this)(TextKeyView{k.text, k.px, k.font}); }
    };
    struct TextEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.px == b.px && a.font == b.font && std::string_view(a.text) == std::string_view(b.text);
        }
    };
    using TextCache = std::unordered_map<TextKey, Cached, TextHash, TextEqual>;
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };

    TTF_Font* font(draw::Font f, int px);
    TTF_Font* measuringFont(draw::Font f, int px);
    TTF_Font* openFont(draw::Font f, int px);
    SDL_Texture* lineTexture(const draw::Command& c);
    SDL_Surface* renderLine(const draw::Command& c);
    void dropReady();
    bool figureLine(const draw::Command& c);  // false: draw it the usual way
    SDL_Texture* mask(int w, int h, int radius, bool soft, platform::Color c, bool stretched);
    SDL_Texture* picture(const std::string& sprite, int size);
    // centreCovered: the next command paints over its filled centre, which is left out.
    void roundRect(const draw::Command& c, bool centreCovered);
    void gradient(const draw::Command& c);
    void checkGlyphs(TTF_Font* f, std::string_view s);
    void evict();
    void trimTexts();

    SDL_Renderer* renderer_;
    static constexpr const char* kRegularFont = "DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
    std::string fontDir_;
    FontFile regularFile_, boldFile_;  // every size opens from these
    std::string error_;
    std::string scratch_;  // a line with its terminating zero, for SDL_ttf
    std::map<std::pair<draw::Font, int>, OpenFont> fonts_;
    std::uint64_t fontUses_ = 0;
    OpenFont measuring_[2];  // regular and bold, at the size last measured (lastUse)
    TextCache texts_;
    std::vector<TextCache::node_type> spareTexts_;  // dropped entries, reused without allocating
    std::size_t textBytes_ = 0;
    std::map<std::pair<std::string, int>, SDL_Texture*> pictures_;
    // Rendered ahead by prepare(), waiting for the next paint.
    std::unordered_map<TextKey, SDL_Surface*, TextHash, TextEqual> readyLines_;
    std::map<std::pair<std::string, int>, draw::Picture> readyPictures_;
    std::map<std::tuple<int, int, int, bool, std::uint32_t, bool>, Cached> masks_;
    SDL_Texture* gradient_ = nullptr;
    std::tuple<int, int, std::uint32_t, std::uint32_t> gradientKey_{};
    std::set<std::uint32_t> missing_;
    FigureLines figures_;
    std::uint64_t paints_ = 0;
};

}  // namespace window
