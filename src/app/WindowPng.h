#pragma once
// PNG files of the window's pictures (the driver's screenshots, the icon), through libpng's
// simplified writer: one library the fonts load anyway, where an image library would bring its
// JPEG, TIFF and WebP codecs to every start of the game.
#include <string>

namespace window {

enum class PixelOrder { Rgba, Bgra };  // the bytes of one 32-bit pixel, in memory order

// Writes w x h pixels, `stride` bytes a row, as FILE; false with the reason in `error`.
bool writePng(const std::string& file, const void* pixels, int w, int h, int stride, PixelOrder order,
              std::string& error);

}  // namespace window
