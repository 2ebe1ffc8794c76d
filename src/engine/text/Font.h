// One typeface: the measures of its glyphs as shares of the font size, and their pictures at any size.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Assets.h"

struct FT_FaceRec_;

namespace pelrook {

class Font;
struct Bitmap;

struct Glyph {
    const Font* Face = nullptr;
    unsigned Index = 0;
    float Advance = 0;

    // Around its ink, from the start of its baseline.
    Rect Box;

    explicit operator bool() const { return Face; }
};

// A white picture of a glyph, grown by an outline's width. It may be rendered on any thread.
class GlyphPicture {
public:
    // Pictures come in a few sizes only, so that a text whose scale is tweened does not make new ones in every frame.
    GlyphPicture(const Glyph& glyph, float shownPixels, float outline);

    // The sizes of the pictures of a glyph shown at any size from the least to the most pixels, smallest first.
    static std::vector<float> SizesBetween(float leastPixels, float mostPixels);
    // A picture of one of those sizes.
    static GlyphPicture OfSize(const Glyph& glyph, float size, float outline);

    // Equal for equal pictures.
    uint64_t Key() const;

    // Where it lies, in the measure of Glyph::Box.
    Rect Area() const { return {_texels.Min / _size, _texels.Max / _size}; }

    Bitmap Render() const;

private:
    struct OfSizeTag {};
    GlyphPicture(const Glyph& glyph, float size, float outline, OfSizeTag);

    // Its glyph's cover, without the outline; false when the glyph cannot be loaded.
    bool Rasterize(std::vector<uint8_t>& cover, int width, int height) const;

    Glyph _glyph;
    float _size;
    float _radius;
    Rect _texels;
};

class Font {
public:
    // How the warning begins that a text needs a character of no face.
    static constexpr const char* MissingGlyphWarning = "No font has a glyph for";

    // From the preferred face, which may be none, or else from the first of the game's faces that has it.
    static Glyph Find(const DataFile* preferred, char32_t code);

    static float Kerning(const Glyph& left, const Glyph& right);

    // A file that cannot be read is logged, and has no glyphs.
    Font(const std::string& file, int number);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

private:
    friend class GlyphPicture;

    Glyph Lookup(char32_t code) const;

    FT_FaceRec_* _face = nullptr;
    int _number;
    mutable std::unordered_map<unsigned, Glyph> _glyphs;
};

}  // namespace pelrook
