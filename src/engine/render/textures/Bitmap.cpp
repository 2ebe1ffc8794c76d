#include "engine/render/textures/Bitmap.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace pelrook {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& file) {
    throw std::runtime_error(fmt::format("Cannot {} {}: {}", action, file.string(), SDL_GetError()));
}

}  // namespace

Bitmap Bitmap::Blank(int width, int height) {
    return {width, height, std::vector<Pixel>(static_cast<size_t>(width) * height)};
}

Bitmap Bitmap::Load(const std::filesystem::path& png) {
    Surface surface(IMG_Load(png.c_str()), SDL_FreeSurface);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) Fail("read", png);

    const auto* first = static_cast<const Pixel*>(surface->pixels);
    Bitmap bitmap{surface->w, surface->h, {first, first + static_cast<ptrdiff_t>(surface->w) * surface->h}};
    for (Pixel& pixel : bitmap.Pixels) {
        if (pixel.A == 255) continue;
        pixel.R = (pixel.R * pixel.A + 127) / 255;
        pixel.G = (pixel.G * pixel.A + 127) / 255;
        pixel.B = (pixel.B * pixel.A + 127) / 255;
    }
    return bitmap;
}

void Bitmap::Save(const std::filesystem::path& png) const {
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(Pixels.data()), Width, Height, 32,
                                           static_cast<int>(Width * sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), png.c_str()) != 0) Fail("write", png);
}

Bitmap Bitmap::Padded(Margins transparent) const {
    Bitmap padded = Blank(transparent.Left + Width + transparent.Right, transparent.Top + Height + transparent.Bottom);
    for (int y = 0; y < Height && Width > 0; ++y) {
        std::copy_n(&At(0, y), Width, &padded.At(transparent.Left, transparent.Top + y));
    }
    return padded;
}

Bitmap Bitmap::Rimmed() const {
    Bitmap rimmed = Blank(Width + 2, Height + 2);
    for (int y = 0; y < rimmed.Height; ++y) {
        const Pixel* row = &At(0, std::clamp(y - 1, 0, Height - 1));
        rimmed.At(0, y) = row[0];
        std::copy_n(row, Width, &rimmed.At(1, y));
        rimmed.At(Width + 1, y) = row[Width - 1];
    }
    return rimmed;
}

Bitmap Bitmap::Halved() const {
    Bitmap half = Blank((Width + 1) / 2, (Height + 1) / 2);
    Pixel* out = half.Pixels.data();
    for (int y = 0; y < Height; y += 2) {
        const Pixel* upper = &At(0, y);
        const Pixel* lower = &At(0, std::min(y + 1, Height - 1));
        for (int x = 0; x < Width; x += 2, ++out) {
            const int next = x + 1 < Width ? x + 1 : x;
            out->R = (upper[x].R + upper[next].R + lower[x].R + lower[next].R + 2) / 4;
            out->G = (upper[x].G + upper[next].G + lower[x].G + lower[next].G + 2) / 4;
            out->B = (upper[x].B + upper[next].B + lower[x].B + lower[next].B + 2) / 4;
            out->A = (upper[x].A + upper[next].A + lower[x].A + lower[next].A + 2) / 4;
        }
    }
    return half;
}

}  // namespace pelrook
