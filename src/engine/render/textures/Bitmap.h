// Pixels in memory, in rows from the top, with premultiplied alpha.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pelrook {

struct Bitmap {
    struct Pixel {
        uint8_t R = 0;
        uint8_t G = 0;
        uint8_t B = 0;
        uint8_t A = 0;

        bool operator==(const Pixel&) const = default;
    };

    struct Margins {
        int Left = 0;
        int Bottom = 0;
        int Right = 0;
        int Top = 0;

        bool operator==(const Margins&) const = default;
    };

    int Width = 0;
    int Height = 0;
    std::vector<Pixel> Pixels;

    // Transparent.
    static Bitmap Blank(int width, int height);

    // Both throw when they fail. Only an opaque bitmap is saved faithfully. A loaded picture may be given transparent
    // margins, which costs nothing more than its pixels do.
    static Bitmap Load(const std::filesystem::path& png) { return Load(png, {}); }
    static Bitmap Load(const std::filesystem::path& png, Margins transparent);
    void Save(const std::filesystem::path& png) const;

    // With its colour scaled by its alpha, rounded.
    static Pixel Premultiplied(Pixel straight) {
        if (straight.A == 255) return straight;
        const auto scaled = [&](uint8_t value) { return static_cast<uint8_t>((value * straight.A + 127) / 255); };
        return {scaled(straight.R), scaled(straight.G), scaled(straight.B), straight.A};
    }

    Pixel& At(int x, int y) { return Pixels[y * Width + x]; }
    const Pixel& At(int x, int y) const { return Pixels[y * Width + x]; }

    Bitmap Padded(Margins transparent) const;

    // A rim is the outermost pixel on every side, which repeats the one inside it, so that a picture filtered at its
    // edge takes nothing of its neighbours. This makes the rim of a bitmap whose inside is whole.
    void RepeatEdges();

    // Makes these rows of a rimmed bitmap's inside from the inside of a rimmed one of twice its size, each pixel the
    // average of four. The larger one's rim stands in for a missing last row or column, so odd sizes round up.
    void HalveRows(const Bitmap& larger, int firstRow, int endRow);
};

}  // namespace pelrook
