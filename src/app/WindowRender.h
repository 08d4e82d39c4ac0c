#pragma once
// Draws the scene with an SDL renderer: the canvas scaled to the output, letterboxed, each shown
// object at its layout box with the look the layout table gives it, and the ads on top.
//
// Costs: a drawn frame walks the draw list once. Texts are rendered to textures once per text,
// size and colour and reused until one of them changes; pictures once per sprite and pixel size.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "app/WindowInput.h"

namespace window {

// What the pointer does to the buttons: the one under it and the one held down.
struct PointerState {
    const platform::GameObject* hover = nullptr;
    const platform::GameObject* pressed = nullptr;
};

class SceneRenderer {
  public:
    SceneRenderer(SDL_Renderer* renderer, const std::string& assetsDir);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False, with a reason, when the fonts cannot be opened.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // The output in pixels; the canvas is fitted inside it, centred.
    void setOutputSize(int width, int height);
    float scale() const { return scale_; }
    // From output pixels to canvas layout units.
    void toCanvas(float px, float py, float& x, float& y) const {
        x = (px - offsetX_) / scale_;
        y = (py - offsetY_) / scale_;
    }

    void draw(const std::vector<DrawItem>& items, const std::vector<AdOnScreen>& ads,
              const PointerState& pointer);

    // A cheap fingerprint of everything a frame would show: equal fingerprints, equal pictures.
    std::uint64_t signature(const std::vector<DrawItem>& items, const std::vector<AdOnScreen>& ads,
                            const PointerState& pointer) const;

    // Characters the font could not draw, each reported once on standard error.
    const std::set<std::uint32_t>& missingGlyphs() const { return missing_; }
    std::size_t cachedTexts() const { return texts_.size(); }

  private:
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUse = 0;
    };
    struct Px {
        float x, y, w, h;
    };

    Px toPx(const Box& b) const;
    TTF_Font* font(bool bold, int px);
    const Text* text(const std::string& s, const look::Look& l, platform::Color colour, float boxW,
                     float boxH);
    SDL_Texture* mask(int w, int h, int radius, bool soft, platform::Color c);
    void roundRect(Px r, float radius, platform::Color c, bool soft = false);
    void face(Px r, const look::Look& l, platform::Color fill, float alpha);
    void drawText(const std::string& s, const look::Look& l, platform::Color colour, const Box& box,
                  float alpha);
    void drawPicture(const std::string& sprite, const Box& box, platform::Color tint, float alpha);
    void drawItem(const DrawItem& item, const std::vector<DrawItem>& items, const PointerState& pointer);
    void drawAd(const AdOnScreen& ad);
    void backdrop(float alpha);
    void checkGlyphs(const std::string& s);
    void evict();

    SDL_Renderer* renderer_;
    std::string fontDir_;
    std::string error_;
    int outW_ = 405, outH_ = 720;
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Text> texts_;
    std::map<std::pair<std::string, int>, SDL_Texture*> pictures_;
    struct Mask {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
    };
    std::map<std::tuple<int, int, int, bool, std::uint32_t>, Mask> masks_;
    SDL_Texture* backdrop_ = nullptr;
    int backdropW_ = 0, backdropH_ = 0;
    std::set<std::uint32_t> missing_;
    std::uint64_t frame_ = 0;
};

// The canvas's look of an object that the table does not name, by its widget.
const look::Look& defaultLook(const platform::GameObject& o);

}  // namespace window
