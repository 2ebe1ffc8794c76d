// A picture in memory, as straight-alpha RGBA with its rows from the top.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pelrook::bake {

struct PixelRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

struct Pixel {
    uint8_t Red, Green, Blue, Alpha;
};

class Image {
public:
    static Image ReadPng(const std::filesystem::path& file);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const Pixel& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }

    // Each texel the average of those it covers, weighted by their alpha so that no dark fringe grows at the edges.
    Image Shrunk(int width, int height) const;

    // The smallest rectangle that holds all that shows in `area`; one pixel when nothing does.
    PixelRect Trim(const PixelRect& area) const;
    std::string EncodePng(const PixelRect& area) const;
    std::string EncodePng() const { return EncodePng({0, 0, _width, _height}); }

private:
    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

}  // namespace pelrook::bake
