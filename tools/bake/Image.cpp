#include "bake/Image.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>

namespace pelrook::bake {

Image Image::ReadPng(const std::filesystem::path& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) throw std::runtime_error(png.message);
    png.format = PNG_FORMAT_RGBA;

    Image image;
    image._width = static_cast<int>(png.width);
    image._height = static_cast<int>(png.height);
    image._pixels.resize(size_t{png.width} * png.height);
    if (!png_image_finish_read(&png, nullptr, image._pixels.data(), 0, nullptr)) throw std::runtime_error(png.message);
    return image;
}

PixelRect Image::Trim(const PixelRect& area) const {
    int left = _width, top = _height, right = -1, bottom = -1;
    for (int y = area.Y; y < area.Y + area.Height; ++y) {
        for (int x = area.X; x < area.X + area.Width; ++x) {
            if (At(x, y).Alpha == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {area.X, area.Y, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

std::string Image::EncodePng(const PixelRect& area) const {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(area.Width);
    png.height = static_cast<png_uint_32>(area.Height);
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;

    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    const int stride = _width * static_cast<int>(sizeof(Pixel));
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, &At(area.X, area.Y), stride, nullptr)) {
        throw std::runtime_error(png.message);
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace pelrook::bake
