#include "app/WindowPng.h"

#include <png.h>

namespace window {

bool writePng(const std::string& file, const void* pixels, int w, int h, int stride, PixelOrder order,
              std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = order == PixelOrder::Rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA;
    if (w <= 0 || h <= 0 || !pixels) {
        error = "cannot write " + file + ": no picture";
        return false;
    }
    if (!png_image_write_to_file(&image, file.c_str(), 0, pixels, stride, nullptr)) {
        error = "cannot write " + file + ": " + image.message;
        return false;
    }
    return true;
}

}  // namespace window
