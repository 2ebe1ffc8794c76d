/*
 * Looks up characters in font files through FreeType and renders their glyphs as pictures, with an
 * outline grown round them if wanted. Font::Find tries a preferred file and then the game's faces,
 * and returns a Glyph measured in fractions of the em. A GlyphPicture chooses a pixel size and
 * outline radius for it, from which its box and key follow, and does the costly drawing only in
 * Render. Opened fonts stay in one Library, so that glyphs can point back to their Font.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/textures/Bitmap.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

constexpr const char* GameFaces[] = {"Fonts/Dosis-ExtraBold", "Fonts/Lato-Bold", "Fonts/Lato-Black"};

// With the faces' own narrow blanks, "1 250" would read as one run of digits.
constexpr float NarrowestBlank = 0.28f;
constexpr char32_t NoBreakSpace = 0xA0;

// Each size is at most half as large again as the one before it.
constexpr float PictureSizes[] = {16, 23, 32, 45, 64, 90, 128, 181, 256, 362};

// Small letters fall between pixels, and stay sharp there only when their picture is finer than the screen.
constexpr float Oversampling = 1.42f;
constexpr float LargestOversampled = 128;

// FreeType counts in 64ths of a pixel.
constexpr float Subpixels = 64;

// FreeType's faces are used by one thread at a time, so every call into it holds the lock, which pictures made on
// another thread release for the long part of their work, the growing of outlines.
struct Library {
    Library() { FT_Init_FreeType(&Handle); }
    ~Library() {
        // Each Font gives its face back to FreeType, which has to happen before the library itself
        // is closed. Left to the member's own destruction, it would come too late.
        Fonts.clear();
        FT_Done_FreeType(Handle);
    }

    static Library& Get() {
        static Library library;
        return library;
    }

    const Font& Open(const DataFile& file) {
        if (const auto open = Fonts.find(&file); open != Fonts.end()) return open->second;
        const std::scoped_lock lock(Lock);
        // Font's constructor runs while this lock is held and must not take it itself, since the
        // mutex cannot be locked twice by one thread. The number is the count of fonts opened
        // before, which keeps the numbers distinct for GlyphPicture::Key.
        return Fonts.try_emplace(&file, file.File, static_cast<int>(Fonts.size())).first->second;
    }

    FT_Library Handle = nullptr;
    std::mutex Lock;
    // A map never moves its elements, so the Font pointers held by glyphs survive the opening of
    // further fonts.
    std::map<const DataFile*, Font> Fonts;
};

float PictureSizeFor(float shownPixels) {
    // 20 shown pixels want 28.4 and get 32; 100 want 142, are held to 128 and get that; 200 are
    // not oversampled and get 256. The search leaves out the last size, so anything larger falls
    // back to 362.
    const float wanted = std::min(shownPixels * Oversampling, std::max(shownPixels, LargestOversampled));
    return *std::lower_bound(std::begin(PictureSizes), std::end(PictureSizes) - 1, wanted);
}

// Each pixel learns the nearest ink from its neighbours, in one sweep down and one up. Stroking the contour instead
// leaves holes in narrow counters. The ink is more than the radius away from the sides.
void Grow(std::vector<uint8_t>& cover, int width, float radius) {
    struct Ink {
        int X = 0;
        int Y = 0;
        float Cover = 0;
        float Depth = -INFINITY;  // Its cover, less the way to it.
    };
    const int count = static_cast<int>(cover.size());
    std::vector<Ink> nearest(count);
    for (int i = 0; i < count; ++i) {
        const float ink = static_cast<float>(cover[i]) / 255.0f;
        // Pixels without ink keep a depth of minus infinity, which marks that they know of none
        // yet.
        if (cover[i] > 0) nearest[i] = {i % width, i / width, ink, ink};
    }
    const auto learn = [&](int x, int y, int fromX, int fromY) {
        const Ink& ink = nearest[fromY * width + fromX];
        Ink& own = nearest[y * width + x];
        // Skips ink more than a pixel beyond the radius, pixels that are already full, and ink
        // that this pixel knows already.
        if (ink.Depth < -radius - 1 || own.Depth >= 1 || (ink.X == own.X && ink.Y == own.Y)) return;
        const int squared = (ink.X - x) * (ink.X - x) + (ink.Y - y) * (ink.Y - y);
        // With a radius of 2.5, full ink three pixels away gives a depth of 1 - 3 = -2, and so a
        // final cover of 0.5, stored as 127.
        const float depth = ink.Cover - std::sqrt(static_cast<float>(squared));
        if (depth > own.Depth) own = {ink.X, ink.Y, ink.Cover, depth};
    };
    const auto learnRow = [&](int y, int fromY) {
        // The outermost columns are left out so that x - 1 and x + 1 stay within the row. They
        // would stay blank anyway, thanks to the margin that GlyphPicture adds.
        for (int x = 1; x < width - 1; ++x) {
            for (int side = -1; side <= 1; ++side) learn(x, y, x + side, fromY);
            learn(x, y, x - 1, y);
        }
        for (int x = width - 2; x > 0; --x) learn(x, y, x + 1, y);
    };
    const int height = count / width;
    for (int y = 1; y < height; ++y) learnRow(y, y - 1);
    for (int y = height - 2; y >= 0; --y) learnRow(y, y + 1);
    for (int i = 0; i < count; ++i) cover[i] = static_cast<uint8_t>(Clamp01(radius + nearest[i].Depth) * 255);
}

}  // namespace

GlyphPicture::GlyphPicture(const Glyph& glyph, float shownPixels, float outline)
    : GlyphPicture(glyph, PictureSizeFor(shownPixels), outline, OfSizeTag{}) {}

// The radius is rounded to whole 64ths so that Key can hold it exactly: an outline of 0.05 at size
// 32 is 1.6 pixels, kept as 102 / 64.
GlyphPicture::GlyphPicture(const Glyph& glyph, float size, float outline, OfSizeTag)
    : _glyph(glyph), _size(size), _radius(std::round(outline * _size * Subpixels) / Subpixels) {
    // Grown cover fades out within the radius plus one pixel; the second pixel leaves the blank
    // border that Grow relies on.
    const float margin = std::ceil(_radius) + 2;
    _texels = {glm::floor(glyph.Box.Min * _size) - margin, glm::ceil(glyph.Box.Max * _size) + margin};
}

std::vector<float> GlyphPicture::SizesBetween(float leastPixels, float mostPixels) {
    // Both ends are included: 20 to 50 shown pixels give 32, 45, 64 and 90. leastPixels must not
    // be above mostPixels, as the second search starts where the first ended.
    const float* first = std::find(std::begin(PictureSizes), std::end(PictureSizes), PictureSizeFor(leastPixels));
    const float* last = std::find(first, std::end(PictureSizes), PictureSizeFor(mostPixels));
    return {first, std::min(last + 1, std::end(PictureSizes))};
}

GlyphPicture GlyphPicture::OfSize(const Glyph& glyph, float size, float outline) {
    return {glyph, size, outline, OfSizeTag{}};
}

uint64_t GlyphPicture::Key() const {
    // Sixteen bits each for the font's number, the glyph index, the size and the radius in 64ths.
    // A part of 65536 or more would spill into its neighbour, and a size loses its fraction, so
    // only whole sizes have keys of their own.
    return static_cast<uint64_t>(_glyph.Face->_number) << 48 | static_cast<uint64_t>(_glyph.Index) << 32 |
           static_cast<uint64_t>(_size) << 16 | static_cast<uint64_t>(_radius * Subpixels);
}

Bitmap GlyphPicture::Render() const {
    Bitmap bitmap = Bitmap::Blank(RoundToInt(_texels.Width()), RoundToInt(_texels.Height()));
    std::vector<uint8_t> cover(bitmap.Pixels.size());
    if (!Rasterize(cover, bitmap.Width, bitmap.Height)) return bitmap;
    if (_radius > 0) Grow(cover, bitmap.Width, _radius);
    std::ranges::transform(cover, bitmap.Pixels.begin(), [](uint8_t a) { return Bitmap::Pixel{a, a, a, a}; });
    return bitmap;
}

bool GlyphPicture::Rasterize(std::vector<uint8_t>& cover, int width, int height) const {
    Library& library = Library::Get();
    const std::scoped_lock lock(library.Lock);
    const FT_Face face = _glyph.Face->_face;
    // Unscaled loading gives the outline in font units, so no size has to be set on the shared
    // face. The outline lives in the face's glyph slot, which the next load overwrites, so the
    // lock must last until the bitmap is drawn.
    if (FT_Load_Glyph(face, _glyph.Index, FT_LOAD_NO_SCALE) != 0) return false;

    FT_Outline& contour = face->glyph->outline;
    // A 16.16 fixed-point factor from font units to 64ths of a pixel: size 32 with 2048 units to
    // the em gives exactly 1, or 0x10000.
    const FT_Fixed scale = RoundToInt(_size * Subpixels / static_cast<float>(face->units_per_EM) * 0x10000);
    const FT_Matrix matrix{scale, 0, 0, scale};
    FT_Outline_Transform(&contour, &matrix);
    // Moves the lower left corner of the texel box to the origin, where FreeType's bitmap begins.
    FT_Outline_Translate(&contour, RoundToInt(-_texels.Min.x * Subpixels), RoundToInt(-_texels.Min.y * Subpixels));

    FT_Bitmap target{};
    target.rows = height;
    target.width = target.pitch = width;
    target.buffer = cover.data();
    target.num_grays = 256;
    target.pixel_mode = FT_PIXEL_MODE_GRAY;
    FT_Outline_Get_Bitmap(library.Handle, &contour, &target);
    return true;
}

Font::Font(const std::string& file, int number) : _number(number) {
    // A font that fails to open stays listed without a face. Its lookups then find nothing, so
    // Find goes on to the next face, and the error is logged only once for the file.
    if (FT_New_Face(Library::Get().Handle, file.c_str(), 0, &_face) == 0) return;
    _face = nullptr;
    Log::Error("The font {} cannot be read", file);
}

Font::~Font() {
    if (_face) FT_Done_Face(_face);
}

Glyph Font::Find(const DataFile* preferred, char32_t code) {
    const auto lookUp = [&](const DataFile* file) { return file ? Library::Get().Open(*file).Lookup(code) : Glyph{}; };
    Glyph glyph = lookUp(preferred);
    for (const char* path : GameFaces) {
        // A game face is loaded only while no glyph has been found; if none has the character, the
        // empty glyph is returned.
        if (!glyph) glyph = lookUp(Resources::Load<DataFile>(path));
    }
    return glyph;
}

float Font::Kerning(const Glyph& left, const Glyph& right) {
    // Kerning exists only within one face, and pairs with a blank are left as they are.
    if (left.Face != right.Face || left.Box.IsEmpty() || right.Box.IsEmpty()) return 0;
    const std::scoped_lock lock(Library::Get().Lock);
    FT_Vector kerning{};
    FT_Get_Kerning(left.Face->_face, left.Index, right.Index, FT_KERNING_UNSCALED, &kerning);
    return static_cast<float>(kerning.x) / static_cast<float>(left.Face->_face->units_per_EM);
}

Glyph Font::Lookup(char32_t code) const {
    // Treated as a plain space, it also gets the widened advance below.
    if (code == NoBreakSpace) code = ' ';
    const std::scoped_lock lock(Library::Get().Lock);
    const unsigned index = _face ? FT_Get_Char_Index(_face, code) : 0;
    // FreeType's index 0 stands for a missing character; a font without a face ends here too.
    if (index == 0) return {};
    if (const auto known = _glyphs.find(index); known != _glyphs.end()) return known->second;
    if (FT_Load_Glyph(_face, index, FT_LOAD_NO_SCALE) != 0) return {};

    FT_BBox box;
    // The control box also encloses the curves' control points, so it may be roomier than the ink
    // but never cuts it off.
    FT_Outline_Get_CBox(&_face->glyph->outline, &box);
    const float em = _face->units_per_EM;
    const float advance =
        std::max(static_cast<float>(_face->glyph->metrics.horiAdvance) / em, code == ' ' ? NarrowestBlank : 0);
    return _glyphs[index] = {this, index, advance, {Vec2(box.xMin, box.yMin) / em, Vec2(box.xMax, box.yMax) / em}};
}

}  // namespace pelrook
