/*
 * Moves pictures between PNG files and memory, and prepares bitmaps for filtering at smaller
 * sizes. Load premultiplies what SDL_image reads and sets it inside optional margins, while Save
 * hands the pixels to the PNG writer as they stand. HalveRows fills only the inside of a bitmap,
 * so RepeatEdges has to complete its rim before it serves as the larger one of a next halving.
 */
#include "engine/render/textures/Bitmap.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>
#include <bit>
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

Bitmap Bitmap::Load(const std::filesystem::path& png, Margins transparent) {
    Surface surface(IMG_Load(png.c_str()), SDL_FreeSurface);
    // RGBA32 is the byte order R, G, B, A in memory on either endianness, which is the layout of
    // Pixel that the cast below relies on.
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) Fail("read", png);

    Bitmap bitmap =
        Blank(transparent.Left + surface->w + transparent.Right, transparent.Top + surface->h + transparent.Bottom);
    for (int y = 0; y < surface->h; ++y) {
        // A surface may pad its rows, so they are stepped by its pitch in bytes and not by its
        // width.
        const auto* row = reinterpret_cast<const Pixel*>(static_cast<const uint8_t*>(surface->pixels) +
                                                         static_cast<ptrdiff_t>(y) * surface->pitch);
        Pixel* out = &bitmap.At(transparent.Left, transparent.Top + y);
        for (int x = 0; x < surface->w; ++x) out[x] = Premultiplied(row[x]);
    }
    return bitmap;
}

void Bitmap::Save(const std::filesystem::path& png) const {
    // The surface borrows Pixels and does not free them, so they must outlive it.
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(Pixels.data()), Width, Height, 32,
                                           static_cast<int>(Width * sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), png.c_str()) != 0) Fail("write", png);
}

Bitmap Bitmap::Padded(Margins transparent) const {
    Bitmap padded = Blank(transparent.Left + Width + transparent.Right, transparent.Top + Height + transparent.Bottom);
    // Without a width there is no pixel for At to refer to.
    for (int y = 0; y < Height && Width > 0; ++y) {
        std::copy_n(&At(0, y), Width, &padded.At(transparent.Left, transparent.Top + y));
    }
    return padded;
}

void Bitmap::RepeatEdges() {
    for (int y = 1; y + 1 < Height; ++y) {
        At(0, y) = At(1, y);
        At(Width - 1, y) = At(Width - 2, y);
    }
    // Copied after the columns, these whole rows bring the corners along: (0, 0) takes (0, 1),
    // which has just taken (1, 1).
    std::copy_n(&At(0, 1), Width, &At(0, 0));
    std::copy_n(&At(0, Height - 2), Width, &At(0, Height - 1));
}

// Two channels of each pixel are summed at once, in lanes of sixteen bits that four bytes cannot overflow.
void Bitmap::HalveRows(const Bitmap& larger, int firstRow, int endRow) {
    constexpr uint32_t Lanes = 0x00FF00FF;
    constexpr uint32_t Rounding = 0x00020002;
    const auto word = [](const Pixel& pixel) { return std::bit_cast<uint32_t>(pixel); };
    const int width = Width - 2;
    for (int y = firstRow; y < endRow; ++y) {
        // Rows count from the inside, so row 0 averages rows 1 and 2 of the larger one, and row 1
        // its rows 3 and 4. With an inside 5 wide, the last of 3 pixels reads columns 5 and 6, and
        // 6 is the rim.
        const Pixel* upper = &larger.At(1, 2 * y + 1);
        const Pixel* lower = upper + larger.Width;
        Pixel* out = &At(1, y + 1);
        for (int x = 0; x < width; ++x) {
            const uint32_t a = word(upper[2 * x]);
            const uint32_t b = word(upper[2 * x + 1]);
            const uint32_t c = word(lower[2 * x]);
            const uint32_t d = word(lower[2 * x + 1]);
            // A lane reaches at most 4 * 255 + 2 = 1022. The shift drops low bits of the upper
            // lane into the lower one, and the mask clears them. Values 1, 2, 2, 2 give 9 >> 2 =
            // 2.
            const uint32_t even = ((a & Lanes) + (b & Lanes) + (c & Lanes) + (d & Lanes) + Rounding) >> 2 & Lanes;
            const uint32_t odd =
                (((a >> 8 & Lanes) + (b >> 8 & Lanes) + (c >> 8 & Lanes) + (d >> 8 & Lanes) + Rounding) >> 2 & Lanes)
                << 8;
            const uint32_t value = even | odd;
            out[x] = std::bit_cast<Pixel>(value);
        }
    }
}

}  // namespace pelrook
