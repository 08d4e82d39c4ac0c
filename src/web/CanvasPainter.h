#pragma once
// Paints the draw list on the page's canvas (2D context) and measures text with the page's
// fonts, so the draw list fits and wraps with the same widths the canvas then draws.
//
// Costs: a painted frame is one call into the page per command that meets the changed part. A text's width is
// asked of the page once per text, font and size; a picture is made once per sprite, size and tint and kept
// by the page: drawn from the page's pictures painted at build time where it has the sprite at that size or
// larger, otherwise painted in code.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "view/DrawList.h"

namespace web {

class CanvasPainter final : public draw::TextMeasure {
  public:
    int width(std::string_view line, draw::Font font, int px) override;
    int lineSkip(draw::Font font, int px) override;

    // Paints the whole picture, or, given a damaged part, only that part over the last picture
    // (the canvas keeps its pixels between frames).
    void paint(const std::vector<draw::Command>& commands, const draw::Rect* damage = nullptr);

    // Pictures made so far: painted in code, and drawn from the ones painted at build time.
    int paintedInCode() const { return paintedInCode_; }
    int prepaintedUsed() const { return prepaintedUsed_; }

  private:
    std::string pictureFor(std::string_view sprite, int size, platform::Color tint);

    std::unordered_map<std::string, int> widths_;
    std::unordered_set<std::string> pictures_;
    std::string scratch_;
    int paintedInCode_ = 0, prepaintedUsed_ = 0;
};

}  // namespace web
