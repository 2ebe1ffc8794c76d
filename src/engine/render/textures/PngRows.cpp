/*
 * Reads PNG files a few rows at a time, so that a big picture need not be decoded in one go. Open
 * walks the chunks, checks them, gathers the palette and the compressed pixels, and readies zlib.
 * Each Read then inflates the next rows, undoes their filter against the row before, and expands
 * them into premultiplied pixels of the caller's bitmap. Rows can therefore only be read in order,
 * and once. Layouts that are not handled here give an empty pointer, while damaged files throw.
 */
#include "engine/render/textures/PngRows.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace pelrook {
namespace {

constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
constexpr int PaletteType = 3;
constexpr int GreyAlphaType = 4;
constexpr int ColorAlphaType = 6;

// A side larger than this is left to the whole reading, whose limits hold.
constexpr uint32_t LargestSide = 1 << 14;

// The bytes are widened before shifting, since a first byte of 128 or more would not fit a signed
// int when shifted by 24.
uint32_t BigEndian(const uint8_t* bytes) {
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// Palettes of any depth are read, and grey or colour with alpha at 8 bits. For the other types,
// such as colour without alpha, Open returns an empty pointer.
bool IsRead(int colorType, int depth) {
    if (colorType == PaletteType) return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    return (colorType == GreyAlphaType || colorType == ColorAlphaType) && depth == 8;
}

[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view why) {
    throw std::runtime_error(fmt::format("Cannot read {}: {}", file.string(), why));
}

// The filters' predictor, from the left, the one above and the one above on the left.
uint8_t Paeth(int left, int up, int upLeft) {
    // The neighbour nearest to the estimate wins, and ties go to the left, then up, an order that
    // the format fixes. With left 10, up 20 and upLeft 12 the estimate is 18, the distances are 8,
    // 2 and 6, and the result is 20.
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

}  // namespace

std::unique_ptr<PngRows> PngRows::Open(const std::filesystem::path& png) {
    // Opened at its end, so that tellg gives the size.
    std::ifstream stream(png, std::ios::binary | std::ios::ate);
    if (!stream) Fail(png, "it cannot be opened");
    const std::streamoff size = stream.tellg();
    if (size < 0) Fail(png, "it cannot be read");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    stream.seekg(0);
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Fail(png, "it cannot be read");
    }
    return Open(std::move(bytes), png);
}

std::unique_ptr<PngRows> PngRows::Open(std::vector<uint8_t> bytes, const std::filesystem::path& png) {
    if (bytes.size() < Signature.size() || std::memcmp(bytes.data(), Signature.data(), Signature.size()) != 0)
        return {};

    std::unique_ptr<PngRows> rows(new PngRows);
    rows->_file = png;
    size_t paletteSize = 0;
    bool hasHeader = false;
    // A chunk takes 12 bytes besides its data: 4 of length, 4 of type and 4 of checksum. The
    // condition keeps these within the file before any is read.
    for (size_t at = Signature.size(); at + 12 <= bytes.size();) {
        const uint32_t length = BigEndian(&bytes[at]);
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const uint8_t* data = &bytes[at + 8];
        // Subtracting from the size, which the loop's condition keeps from going below zero,
        // avoids a sum with an untrusted length that might wrap.
        if (length > bytes.size() - at - 12) Fail(png, "it ends early");
        // The checksum covers the type as well as the data, hence the 4 more bytes, and is stored
        // right after them.
        if (crc32(0, &bytes[at + 4], length + 4) != BigEndian(data + length)) Fail(png, "it is damaged");
        at += 12 + size_t{length};
        if (type == "IHDR") {
            if (length != 13) return {};
            const uint32_t width = BigEndian(data);
            const uint32_t height = BigEndian(data + 4);
            // The compression and filter methods, and no interlacing: interlaced pixels would not
            // come as whole rows from the top.
            const bool isPlain = data[10] == 0 && data[11] == 0 && data[12] == 0;
            if (!isPlain || !IsRead(data[9], data[8]) || width == 0 || height == 0 || width > LargestSide ||
                height > LargestSide) {
                return {};
            }
            rows->_width = static_cast<int>(width);
            rows->_height = static_cast<int>(height);
            rows->_depth = data[8];
            rows->_colorType = data[9];
            hasHeader = true;
        } else if (!hasHeader) {
            return {};
        } else if (type == "PLTE") {
            paletteSize = std::min<size_t>(length / 3, rows->_palette.size());
            for (size_t i = 0; i < paletteSize; ++i) {
                rows->_palette[i] = {data[3 * i], data[3 * i + 1], data[3 * i + 2], 255};
            }
        } else if (type == "tRNS" && rows->_colorType == PaletteType) {
            // Alphas belong to the entries in order, and entries past the end of a shorter list
            // stay opaque. A list that comes before the palette is ignored, as paletteSize is
            // still 0.
            for (size_t i = 0; i < std::min<size_t>(length, paletteSize); ++i) rows->_palette[i].A = data[i];
        } else if (type == "IDAT") {
            // The pixels are one stream that may be split anywhere, even within a row, so the
            // pieces are joined before inflating.
            rows->_compressed.insert(rows->_compressed.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
    }
    if (!hasHeader || (rows->_colorType == PaletteType && paletteSize == 0)) return {};
    // Done once the alphas are known, so that Expand can copy palette entries as they are.
    for (Bitmap::Pixel& pixel : rows->_palette) pixel = Bitmap::Premultiplied(pixel);

    const int channels = rows->_colorType == PaletteType ? 1 : rows->_colorType == GreyAlphaType ? 2 : 4;
    const size_t bits = size_t{static_cast<unsigned>(rows->_width)} * channels * rows->_depth;
    // Rows end on whole bytes: 10 pixels of 1 bit take 2 bytes.
    rows->_rowBytes = (bits + 7) / 8;
    // The distance in bytes to the pixel on the left, as the filters count it: 4 for colour with
    // alpha, and 1 for pixels smaller than a byte.
    rows->_filterStep = std::max<size_t>(1, channels * rows->_depth / 8);
    // One byte more than the pixels, for the filter's number at the front.
    rows->_row.resize(1 + rows->_rowBytes);
    rows->_previous.resize(1 + rows->_rowBytes);
    // The pixels are inflated without their stream's own header and checksum, which the chunks' checksums, checked
    // above, make redundant: summing every inflated byte again took a fifth of the reading.
    const std::vector<uint8_t>& stream = rows->_compressed;
    // The stream's two bytes of header must name deflate with a window of at most 32 KB, be a
    // multiple of 31 together, and ask for no preset dictionary. For example 0x78 0x9C is 30876,
    // or 31 * 996.
    const bool isDeflate = stream.size() >= 2 && (stream[0] & 0x0F) == Z_DEFLATED && (stream[0] >> 4) <= 7 &&
                           (stream[0] << 8 | stream[1]) % 31 == 0 && (stream[1] & 0x20) == 0;
    if (!isDeflate) Fail(png, "its pixels are broken");
    // Negative window bits tell zlib to expect raw deflate data, without header or checksum.
    if (inflateInit2(&rows->_zlib, -MAX_WBITS) != Z_OK) Fail(png, "there is not the memory to inflate it");
    rows->_isInflating = true;
    // Past the header. zlib reads straight from _compressed, which must not change while rows are
    // still to be read.
    rows->_zlib.next_in = rows->_compressed.data() + 2;
    rows->_zlib.avail_in = static_cast<uInt>(rows->_compressed.size() - 2);
    return rows;
}

// Reads only the first 24 bytes and checks neither the checksum nor the colour type, so a file
// that has a size here may still be turned down by Open.
std::optional<glm::ivec2> PngRows::SizeOf(const std::filesystem::path& png) {
    // The signature, then the header's length, its type, and the width and the height.
    std::array<uint8_t, 24> start{};
    std::ifstream stream(png, std::ios::binary);
    if (!stream.read(reinterpret_cast<char*>(start.data()), start.size())) return std::nullopt;
    if (std::memcmp(start.data(), Signature.data(), Signature.size()) != 0 || std::memcmp(&start[12], "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const uint32_t width = BigEndian(&start[16]);
    const uint32_t height = BigEndian(&start[20]);
    if (width == 0 || height == 0 || width > LargestSide || height > LargestSide) return std::nullopt;
    return glm::ivec2(width, height);
}

PngRows::~PngRows() {
    if (_isInflating) inflateEnd(&_zlib);
}

// Continues where the last call stopped, and returns true once the last row is in. A picture of 10
// rows read by 4 stops at 4, 8 and 10. Left and top place the whole picture, not this batch, so
// they must stay the same between calls.
bool PngRows::Read(Bitmap& into, int left, int top, int rows) {
    for (const int end = std::min(_height, _read + rows); _read < end; ++_read) {
        // The row just read becomes the one above, and the older buffer is overwritten.
        std::swap(_row, _previous);
        _zlib.next_out = _row.data();
        _zlib.avail_out = static_cast<uInt>(_row.size());
        while (_zlib.avail_out > 0) {
            const int result = inflate(&_zlib, Z_NO_FLUSH);
            // An end of the stream is fine only when it fills the row exactly. Input that runs out
            // before it makes inflate return an error, which the next check catches.
            if (result == Z_STREAM_END && _zlib.avail_out > 0) Fail(_file, "its pixels end early");
            if (result != Z_OK && result != Z_STREAM_END) Fail(_file, _zlib.msg ? _zlib.msg : "its pixels are broken");
        }
        Unfilter();
        Expand(&into.At(left, top + _read));
    }
    return _read == _height;
}

// Each byte was written as its difference from a prediction, by the filter that the row's first byte names.
void PngRows::Unfilter() {
    // Works in place from left to right, so the bytes on the left are already restored when a
    // later one needs them. Sums wrap at 256, as the format expects: 200 + 100 gives 44.
    uint8_t* row = _row.data() + 1;
    const uint8_t* up = _previous.data() + 1;
    const size_t step = _filterStep;
    // The row above the first is taken to be zeros.
    if (_read == 0) std::fill(_previous.begin(), _previous.end(), 0);
    switch (_row[0]) {
        case 0: break;
        case 1:
            // The first pixel has nothing on its left, which counts as zero, so its bytes stand as
            // they are.
            for (size_t i = step; i < _rowBytes; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - step]);
            break;
        case 2:
            for (size_t i = 0; i < _rowBytes; ++i) row[i] = static_cast<uint8_t>(row[i] + up[i]);
            break;
        case 3:
            for (size_t i = 0; i < _rowBytes; ++i) {
                const int left = i >= step ? row[i - step] : 0;
                // The two neighbours are added as ints, so their sum keeps its ninth bit until it
                // is halved.
                row[i] = static_cast<uint8_t>(row[i] + (left + up[i]) / 2);
            }
            break;
        case 4:
            for (size_t i = 0; i < _rowBytes; ++i) {
                const int left = i >= step ? row[i - step] : 0;
                const int upLeft = i >= step ? up[i - step] : 0;
                row[i] = static_cast<uint8_t>(row[i] + Paeth(left, up[i], upLeft));
            }
            break;
        default: Fail(_file, "a row has a filter that does not exist");
    }
}

void PngRows::Expand(Bitmap::Pixel* out) const {
    const uint8_t* row = _row.data() + 1;
    if (_colorType == ColorAlphaType) {
        for (int x = 0; x < _width; ++x, row += 4) out[x] = Bitmap::Premultiplied({row[0], row[1], row[2], row[3]});
    } else if (_colorType == GreyAlphaType) {
        for (int x = 0; x < _width; ++x, row += 2) out[x] = Bitmap::Premultiplied({row[0], row[0], row[0], row[1]});
    } else if (_depth == 8) {
        for (int x = 0; x < _width; ++x) out[x] = _palette[row[x]];
    } else {
        const int perByte = 8 / _depth;
        const int mask = (1 << _depth) - 1;
        for (int x = 0; x < _width; ++x) {
            // The leftmost pixel sits in the highest bits. At 2 bits, pixel 5 is in byte 1 at
            // position 1, so the shift is 8 - 2 * 2 = 4.
            const int shift = 8 - _depth * (x % perByte + 1);
            out[x] = _palette[row[x / perByte] >> shift & mask];
        }
    }
}

}  // namespace pelrook
