/*
 * Turns sprites, rectangles, bitmaps and free quads into premultiplied, textured quads in the
 * batch. Draw sets the alpha and the clip from an entry, and what its item then draws works under
 * those two. Calls that take a sprite or an area test it with Shows, find a region of the atlas
 * and go through AddPicture or AddSliced to AddPatch. DrawQuad and DrawBand skip that test and
 * colour their corners in Tinted. Both ways end in Add.
 */
#include "engine/render/Painter.h"

#include "engine/text/LetterMaker.h"

namespace pelrook {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

Painter::Painter(Atlas& atlas, Batch& batch, const Rect& view, float pixelsPerWorldUnit, LetterMaker* letters)
    : _atlas(atlas),
      _batch(batch),
      _letters(letters),
      _view(view),
      _pixelsPerWorldUnit(pixelsPerWorldUnit),
      _clip(view) {}

// Both values are set afresh for each entry, so nothing carries over from the one before. An item
// with no alpha or an empty clip is not asked to draw at all.
void Painter::Draw(const DrawOrder::Entry& entry) {
    _alpha = entry.Inherited.Alpha;
    _clip = entry.Inherited.Clip ? _view.Intersected(*entry.Inherited.Clip) : _view;
    if (_alpha > 0 && !_clip.IsEmpty()) entry.Item->Draw(*this);
}

void Painter::DrawSprite(const Sprite& sprite, const Affine& toWorld, const Paint& paint) {
    if (!Shows(toWorld, sprite.Content, paint)) return;
    const Atlas::Region& region = _atlas.Find(sprite, PixelArea(toWorld, sprite.Content.Size()));
    AddPicture({region, toWorld, paint, sprite.Bounds}, sprite.Content);
}

void Painter::DrawSprite(const Sprite& sprite, const Affine& toWorld, const Rect& area, const Paint& paint,
                         float fill) {
    if (!Shows(toWorld, area, paint)) return;
    if (sprite.IsSliced()) return AddSliced(sprite, toWorld, area, paint, fill);

    // Carries the trimmed content into the area: with bounds 100 wide and content from 20 to 70,
    // an area from 0 to 10 shows it from 2 to 7. The full area still goes along as the whole, so
    // fill and shading ignore the trimming.
    const auto place = [&](Vec2 point) { return area.At((point - sprite.Bounds.Min) / sprite.Bounds.Size()); };
    const Rect content{place(sprite.Content.Min), place(sprite.Content.Max)};
    AddPicture({_atlas.Find(sprite, PixelArea(toWorld, content.Size())), toWorld, paint, area, fill}, content);
}

void Painter::FillRect(const Affine& toWorld, const Rect& area, const Paint& paint) {
    if (Shows(toWorld, area, paint)) AddPicture({_atlas.White(), toWorld, paint, area}, area);
}

void Painter::DrawBitmap(uint64_t key, const std::function<Bitmap()>& make, const Affine& toWorld, const Rect& area,
                         const Paint& paint) {
    if (!Shows(toWorld, area, paint)) return;
    const auto madeAhead = [&] {
        std::optional<Bitmap> made = _letters ? _letters->Take(key) : std::nullopt;
        return made ? std::move(*made) : make();
    };
    AddPicture({_atlas.Find(key, madeAhead, PixelArea(toWorld, area.Size())), toWorld, paint, area}, area);
}

void Painter::DrawQuad(const std::array<Corner, 4>& corners, const Paint& paint, const Sprite* sprite) {
    // The two sides that leave the lower left corner make a transform whose unit square is the
    // quad, so a size of 1 gives its area. For corners that form no parallelogram this is an
    // estimate.
    const Affine sides{corners[1].Position - corners[0].Position, corners[3].Position - corners[0].Position};
    const Atlas::Region& region = sprite ? _atlas.Find(*sprite, PixelArea(sides, Vec2(1))) : _atlas.White();
    Add(Tinted(corners, paint, region), region.Texture, paint);
}

void Painter::DrawBand(const std::array<Corner, 4>& corners, float across, const Paint& paint) {
    const Atlas::Region& white = _atlas.White();
    Batch::Quad quad = Tinted(corners, paint, white);
    for (size_t i = 0; i < quad.size(); ++i) {
        // Distances in pixels, not places in the texture: x counts up from the lower side and y
        // down from the upper. With `across` at 6, a point a third of the way up gets (2, 4).
        quad[i].Coordinates = i < 2 ? Vec2(0, across) : Vec2(across, 0);
        quad[i].Shows = Batch::Band;
    }
    // In the white picture's texture, so that a band breaks no run of plain quads.
    Add(quad, white.Texture, paint);
}

Batch::Quad Painter::Tinted(const std::array<Corner, 4>& corners, const Paint& paint,
                            const Atlas::Region& region) const {
    static constexpr Vec2 Fractions[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Gradient shading = paint.Shading.value_or(Gradient{});
    Batch::Quad quad;
    for (size_t i = 0; i < quad.size(); ++i) {
        const Color color = paint.Tint * corners[i].Tint * (i < 2 ? shading.Bottom : shading.Top);
        quad[i] = {corners[i].Position, region.Coordinates.At(Fractions[i]), Premultiplied(color, paint),
                   paint.IsGreyscale ? Batch::GreyPicture : Batch::Picture};
    }
    return quad;
}

bool Painter::Shows(const Affine& toWorld, const Rect& area, const Paint& paint) const {
    if (paint.Tint.A <= 0 || area.IsEmpty()) return false;
    const Vec2 center = toWorld * area.Center();
    // Half the size of the upright box around the transformed area: 4 by 2 turned by 90 degrees
    // reaches 1 sideways and 2 up. The box can be larger than the shape, so a turned picture just
    // out of sight may still pass. A transform that flattens the area to nothing does not.
    const Vec2 reach = (glm::abs(toWorld.X) * area.Width() + glm::abs(toWorld.Y) * area.Height()) / 2.0f;
    return reach.x > 0 && reach.y > 0 && _clip.Overlaps({center - reach, center + reach});
}

// The determinant scales areas, and pixels count along both axes: 100 by 50 at a scale of 0.01,
// with 80 pixels to the world unit, covers 80 by 40, or 3200. Taking its size lets mirrored
// transforms count alike.
float Painter::PixelArea(const Affine& toWorld, Vec2 size) const {
    return std::abs(Cross(toWorld.X, toWorld.Y)) * size.x * size.y * _pixelsPerWorldUnit * _pixelsPerWorldUnit;
}

// Sliced sprites are never trimmed, so their content is their bounds.
void Painter::AddSliced(const Sprite& sprite, const Affine& toWorld, const Rect& area, const Paint& paint, float fill) {
    const Vec2 low(sprite.Slice.x, sprite.Slice.y);
    const Vec2 high(sprite.Slice.z, sprite.Slice.w);
    const Vec2 size = sprite.Bounds.Size();
    // One factor serves both axes, so the corners keep their proportions: borders of 20 and 20 in
    // a width of 30 give 0.75, and each is drawn 15 wide. The lower bound avoids dividing by zero
    // where there are no borders.
    const Vec2 room = area.Size() / glm::max(low + high, Vec2(1e-3f));
    const float shrink = std::min({1.0f, room.x, room.y});

    // Where the corners meet, as on a thin bar, the middle row or column has no room, and the two on either side of it
    // draw as one: the art's thin middle is squeezed in between them, and the sprite takes three quads, not six.
    struct Cuts {
        int Count = 3;
        float Stops[4];
        float Parts[4];
    };
    const auto cut = [&](int axis) {
        Cuts cuts{
            3,
            {area.Min[axis], area.Min[axis] + low[axis] * shrink, area.Max[axis] - high[axis] * shrink, area.Max[axis]},
            {0, low[axis] / size[axis], 1 - high[axis] / size[axis], 1}};
        if (cuts.Stops[2] - cuts.Stops[1] > 1e-3f * (area.Max[axis] - area.Min[axis])) return cuts;
        return Cuts{1, {area.Min[axis], area.Max[axis]}, {0, 1}};
    };
    const Cuts columns = cut(0);
    const Cuts rows = cut(1);

    // The detail asked for follows the scale of the borders, not that of the stretched middle.
    const Stroke stroke{_atlas.Find(sprite, PixelArea(toWorld, size * shrink)), toWorld, paint, area, fill};
    for (int y = 0; y < rows.Count; ++y) {
        for (int x = 0; x < columns.Count; ++x) {
            AddPatch(stroke, {{columns.Stops[x], rows.Stops[y]}, {columns.Stops[x + 1], rows.Stops[y + 1]}},
                     {{columns.Parts[x], rows.Parts[y]}, {columns.Parts[x + 1], rows.Parts[y + 1]}});
        }
    }
}

void Painter::AddPicture(const Stroke& stroke, const Rect& area) {
    const Rect& reach = stroke.Region.Reach;
    AddPatch(stroke, {area.At(reach.Min), area.At(reach.Max)}, reach);
}

// `part` is in fractions of the picture.
void Painter::AddPatch(const Stroke& stroke, Rect area, Rect part) {
    if (area.IsEmpty()) return;
    if (stroke.Fill < 1) {
        // Measured along the whole picture, so that the patches of a sliced sprite end at one
        // line: from 0 to 10 at a fill of 0.6 the end is 6, and a patch from 7 to 10 is dropped.
        const float end = stroke.Whole.Min.x + stroke.Whole.Width() * stroke.Fill;
        if (end <= area.Min.x || stroke.Fill <= 0) return;
        part.Max.x = Lerp(part.Min.x, part.Max.x, (end - area.Min.x) / area.Width());
        area.Max.x = std::min(area.Max.x, end);
    }

    const Paint& paint = stroke.Style;
    // Height is a fraction of the whole, so a gradient runs unbroken across the patches. To be
    // called only when there is shading, which it reads unchecked.
    const auto tintAt = [&](float y) {
        const float height = (y - stroke.Whole.Min.y) / stroke.Whole.Height();
        return Premultiplied(paint.Tint * Lerp(paint.Shading->Bottom, paint.Shading->Top, height), paint);
    };
    // Most quads are of one colour, which is worked out once.
    const Vec4 bottom = paint.Shading ? tintAt(area.Min.y) : Premultiplied(paint.Tint, paint);
    const Vec4 top = paint.Shading ? tintAt(area.Max.y) : bottom;
    const Vec2 low = stroke.Region.Coordinates.At(part.Min);
    const Vec2 high = stroke.Region.Coordinates.At(part.Max);
    const float shows = paint.IsGreyscale ? Batch::GreyPicture : Batch::Picture;
    Add({{{stroke.ToWorld * area.Min, low, bottom, shows},
          {stroke.ToWorld * Vec2(area.Max.x, area.Min.y), {high.x, low.y}, bottom, shows},
          {stroke.ToWorld * area.Max, high, top, shows},
          {stroke.ToWorld * Vec2(area.Min.x, area.Max.y), {low.x, high.y}, top, shows}}},
        stroke.Region.Texture, paint);
}

// Light without cover is what makes the one blend mode additive.
Vec4 Painter::Premultiplied(Color color, const Paint& paint) const {
    // The group alpha comes in here, for all quads alike: a tint at 0.5 in a group at 0.5 gives
    // 0.25. Only alpha is clamped; colour may go above 1.
    const float alpha = Clamp01(color.A) * _alpha;
    return {color.R * alpha, color.G * alpha, color.B * alpha, paint.IsAdditive ? 0 : alpha};
}

void Painter::Add(const Batch::Quad& quad, TextureId texture, const Paint& paint) {
    if (paint.IsLit) return _batch.AddLit(quad, texture, _clip, _lighting);
    _batch.Add(quad, texture, _clip);
}

}  // namespace pelrook
