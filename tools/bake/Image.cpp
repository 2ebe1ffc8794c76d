/*
 * Reads PNG files into memory, shrinks pictures by averaging areas, finds the bounds of what
 * shows, and encodes a rectangle back to PNG. Shrunk returns a new image and leaves its source
 * alone, while Trim yields a rectangle that EncodePng can take. A libpng failure is thrown with
 * libpng's own message.
 */
#include "bake/Image.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pelrook::bake {

Image Image::ReadPng(const std::filesystem::path& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) throw std::runtime_error(png.message);
    // Set after the header is read, this makes libpng convert grey, palette or 16-bit files to the
    // four bytes of a Pixel.
    png.format = PNG_FORMAT_RGBA;

    Image image;
    image._width = static_cast<int>(png.width);
    image._height = static_cast<int>(png.height);
    image._pixels.resize(size_t{png.width} * png.height);
    if (!png_image_finish_read(&png, nullptr, image._pixels.data(), 0, nullptr)) throw std::runtime_error(png.message);
    return image;
}

Image Image::Shrunk(int width, int height) const {
    Image shrunk;
    // Clamped to the source's size, so a picture is not enlarged.
    shrunk._width = std::clamp(width, 1, _width);
    shrunk._height = std::clamp(height, 1, _height);
    shrunk._pixels.resize(static_cast<size_t>(shrunk._width) * shrunk._height);
    // The share of source texel `i` that texel `o` covers, along one side of `from` texels made into `to`.
    const auto cover = [](int o, int i, int from, int to) {
        // Both sides are scaled to whole numbers, so that edges meet exactly. From 5 texels to 2,
        // output 0 spans 0 to 5 and takes 2/5, 2/5 and 1/5 of texels 0, 1 and 2.
        const double low = std::max<double>(o * from, i * to), high = std::min<double>((o + 1) * from, (i + 1) * to);
        return std::max(0.0, high - low) / from;
    };
    for (int y = 0; y < shrunk._height; ++y) {
        // `bottom` is inclusive. From 5 rows to 2, the outputs read rows 0 to 2 and 2 to 4,
        // sharing the middle one.
        const int top = y * _height / shrunk._height, bottom = ((y + 1) * _height - 1) / shrunk._height;
        for (int x = 0; x < shrunk._width; ++x) {
            const int left = x * _width / shrunk._width, right = ((x + 1) * _width - 1) / shrunk._width;
            double sums[4] = {}, weights = 0;
            for (int sy = top; sy <= bottom; ++sy) {
                const double share = cover(y, sy, _height, shrunk._height);
                for (int sx = left; sx <= right; ++sx) {
                    const Pixel& pixel = At(sx, sy);
                    const double weight = share * cover(x, sx, _width, shrunk._width);
                    const double alpha = weight * pixel.Alpha;
                    sums[0] += alpha * pixel.Red;
                    sums[1] += alpha * pixel.Green;
                    sums[2] += alpha * pixel.Blue;
                    sums[3] += alpha;
                    weights += weight;
                }
            }
            const auto channel = [](double value) {
                return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            };
            Pixel& pixel = shrunk._pixels[static_cast<size_t>(y) * shrunk._width + x];
            pixel.Alpha = channel(sums[3] / weights);
            // Dividing by the summed alpha makes the colours straight again: opaque red averaged
            // with clear blue stays red 255, with alpha 128. The floor avoids 0 / 0 where all is
            // clear.
            const double alpha = std::max(sums[3], 1e-9);
            pixel = {channel(sums[0] / alpha), channel(sums[1] / alpha), channel(sums[2] / alpha), pixel.Alpha};
        }
    }
    return shrunk;
}

PixelRect Image::Trim(const PixelRect& area) const {
    // Inverted bounds, so that `right` stays -1 when nothing shows.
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

    // An upper bound, so one call suffices; the call then sets `size` to the bytes used.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    // The stride is that of the whole image, so the rectangle is read in place, without a copy.
    const int stride = _width * static_cast<int>(sizeof(Pixel));
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, &At(area.X, area.Y), stride, nullptr)) {
        throw std::runtime_error(png.message);
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace pelrook::bake
