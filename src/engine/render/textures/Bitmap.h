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

    // Both throw when they fail. Only an opaque bitmap is saved faithfully.
    static Bitmap Load(const std::filesystem::path& png);
    void Save(const std::filesystem::path& png) const;

    Pixel& At(int x, int y) { return Pixels[y * Width + x]; }
    const Pixel& At(int x, int y) const { return Pixels[y * Width + x]; }

    Bitmap Padded(Margins transparent) const;

    // One pixel larger on every side, repeating the edge.
    Bitmap Rimmed() const;

    // Odd sizes round up.
    Bitmap Halved() const;
};

}  // namespace pelrook
