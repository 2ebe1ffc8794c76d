// Reads a PNG file a few rows at a time, into premultiplied pixels, so that a big picture's decoding can be spread over
// frames. It reads the files that the baker writes: not interlaced, with a palette or with alpha, of up to 8 bits a
// channel. Others are left to Bitmap::Load, which reads them whole.
#pragma once

#include <zlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/textures/Bitmap.h"

namespace pelrook {

class PngRows {
public:
    // None for a file of another kind, or one that is not a PNG; throws when the file cannot be read.
    static std::unique_ptr<PngRows> Open(const std::filesystem::path& png);
    // The same of a file's bytes, read already; the file's name is for the messages.
    static std::unique_ptr<PngRows> Open(std::vector<uint8_t> bytes, const std::filesystem::path& png);

    // The width and height that a PNG file's header gives, read from its first bytes alone; none for a file that
    // cannot be opened or is not a PNG.
    static std::optional<glm::ivec2> SizeOf(const std::filesystem::path& png);

    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Writes up to this many of the next rows into a bitmap, the first row's first pixel at this corner. Whether the
    // last row is read. Throws when the data is broken.
    bool Read(Bitmap& into, int left, int top, int rows);

private:
    PngRows() = default;
    void Unfilter();
    void Expand(Bitmap::Pixel* out) const;

    std::filesystem::path _file;
    std::vector<uint8_t> _compressed;
    z_stream _zlib{};
    bool _isInflating = false;
    int _width = 0;
    int _height = 0;
    int _depth = 0;
    int _colorType = 0;
    // Of a row without its filter's byte, and of a pixel as the filters see it.
    size_t _rowBytes = 0;
    size_t _filterStep = 0;
    std::array<Bitmap::Pixel, 256> _palette{};
    std::vector<uint8_t> _row;
    std::vector<uint8_t> _previous;
    int _read = 0;
};

}  // namespace pelrook
