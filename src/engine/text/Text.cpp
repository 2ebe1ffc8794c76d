/*
 * Draws a rich text as coats laid over each other: the shadow, the outline, then the face. The
 * layout is made when first needed and kept in _layout; the setters drop it, and PlacedLayout fits
 * it to the node's rectangle at each use. Drawing, bounds and the shown font size all go through
 * PlacedLayout, so they agree on one placement.
 */
#include "engine/text/Text.h"

#include <span>
#include <utility>

#include "engine/render/Painter.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

// From the baseline, as shares of the font size.
constexpr float UnderlineBottom = -0.17f;
// At size 40 the underline lies from 4 to 6.8 units below the baseline.
constexpr float UnderlineTop = -0.1f;

// One coat of paint over a whole text: its shadow, its outline or its face.
struct Coat {
    Affine ToWorld;
    float Outline;
    Color Tint;
    bool IsFace = false;

    // A character's own colour replaces the tint of the face alone; of the coats beneath, it
    // changes only the alpha.
    Paint PaintFor(const StyledCharacter& character, float textAlpha) const {
        Paint paint;
        paint.Tint = IsFace ? character.OwnColor.value_or(Tint) : Tint;

        // What lies beneath the face fades faster, or it would show through and muddy it.
        const float alpha = textAlpha * (IsFace || !character.OwnColor ? 1 : character.OwnColor->A);
        // The face has its own colour's alpha in the tint already, so it is not multiplied in
        // again. At an alpha of 0.5 the face keeps half of its tint's alpha, and the other coats a
        // quarter.
        paint.Tint.A *= IsFace ? alpha : alpha * alpha;
        return paint;
    }
};

void DrawLetter(Painter& painter, const TextLayout::Placed& item, const Coat& coat, const Paint& paint) {
    // The longer axis decides, so that a node stretched one way gets a picture fine enough for
    // that way.
    const float scale = std::max(glm::length(coat.ToWorld.X), glm::length(coat.ToWorld.Y));
    const GlyphPicture picture(item.Source->Letter, item.Size * scale * painter.PixelsPerWorldUnit(), coat.Outline);
    const Rect area = picture.Area();
    const auto render = [&] { return picture.Render(); };
    painter.DrawBitmap(picture.Key(), render, coat.ToWorld,
                       {item.Origin + area.Min * item.Size, item.Origin + area.Max * item.Size}, paint);
}

// It reaches to the next item of the line, so that kerning leaves no gaps in it.
Rect UnderlineOf(std::span<const TextLayout::Placed> items, size_t index, float outline) {
    const TextLayout::Placed& item = items[index];
    // Items of one line share a baseline, whatever their sizes, so a different height means that
    // the next line has begun.
    const bool hasNext = index + 1 < items.size() && items[index + 1].Origin.y == item.Origin.y;
    const float end = hasNext ? items[index + 1].Origin.x : item.Origin.x + item.Advance;
    return {Vec2(item.Origin.x, item.Origin.y + UnderlineBottom * item.Size) - outline * item.Size,
            Vec2(end, item.Origin.y + UnderlineTop * item.Size) + outline * item.Size};
}

void DrawCoat(Painter& painter, std::span<const TextLayout::Placed> items, const Coat& coat, float alpha) {
    for (size_t i = 0; i < items.size(); ++i) {
        const TextLayout::Item& source = *items[i].Source;
        const Paint paint = coat.PaintFor(source.Character, alpha);
        // Comes before the letter, so that within a coat the letter lies over its own underline.
        // Blanks are underlined too, though they have no ink.
        if (source.Character.IsUnderlined) painter.FillRect(coat.ToWorld, UnderlineOf(items, i, coat.Outline), paint);
        if (!source.Letter.Box.IsEmpty()) DrawLetter(painter, items[i], coat, paint);
        // Pictures have no shadow or outline, and take the text's alpha but not its colour.
        if (source.Picture && coat.IsFace) {
            Paint faded;
            faded.Tint.A = alpha;
            painter.DrawSprite(*source.Picture, coat.ToWorld, items[i].PictureRect(), faded);
        }
    }
}

}  // namespace

PELROOK_COMPONENT(Text);

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("Text", _text);
    fields("Font", _style.Material);
    fields("Size", _style.Size);
    fields("Align", _style.Align);
    fields("VerticalAlign", _style.VerticalAlign);
    fields("Wrap", _style.Wrap);
    fields("Shrink", _style.Shrink);
    fields("MinSize", _style.MinSize);
    fields("LineSpacing", _style.LineSpacing);
    fields("LetterSpacing", _style.LetterSpacing);
}

void Text::SetText(std::string text) {
    if (text != _text) _layout.reset();
    _text = std::move(text);
}

void Text::SetFontSize(float size) {
    // exchange returns the old size, so setting the same size again keeps the layout.
    if (std::exchange(_style.Size, size) != size) _layout.reset();
}

void Text::SetMaterial(const FontMaterial* material) {
    if (std::exchange(_style.Material, material) != material) _layout.reset();
}

void Text::SetStyle(const TextStyle& style) {
    _style = style;
    _layout.reset();
}

bool Text::HasGlyph(char32_t code) const {
    return static_cast<bool>(Font::Find(_style.Lettering().Face, code));
}

std::optional<Rect> Text::WorldBounds() const {
    if (_text.empty()) return std::nullopt;
    return GetNode().LocalToWorld().Bounds(TextRect());
}

void Text::Draw(Painter& painter) const {
    if (_text.empty() || Alpha() <= 0) return;
    // This reference outlives the later call of ShownFontSize, because placing into an unchanged
    // rectangle leaves the items alone.
    const auto& items = PlacedLayout().PlacedItems();
    const FontMaterial& material = _style.Lettering();
    const Affine& toWorld = GetNode().LocalToWorld();

    if (material.Shadow != Vec2(0)) {
        // The shift is applied before the node's transform, so the shadow turns and scales with
        // the node. It shrinks with the text too: 0.05 at size 40, shown at half scale, is 1 unit.
        const Affine shifted = toWorld * Affine::From(material.Shadow * ShownFontSize(), 0, Vec2(1));
        DrawCoat(painter, items, {shifted, material.Outline, material.ShadowColor}, Alpha());
    }
    if (material.Outline > 0) DrawCoat(painter, items, {toWorld, material.Outline, material.OutlineColor}, Alpha());
    // The colour's alpha is taken out here, as fading comes in through Alpha() alone.
    DrawCoat(painter, items, {toWorld, 0, material.FaceColor * GetColor().WithAlpha(1), true}, Alpha());
}

TextLayout& Text::Layout() const {
    return _layout ? *_layout : _layout.emplace(_text, _style);
}

const TextLayout& Text::PlacedLayout() const {
    // Asked each time, since the node's rectangle can change without a call to this class.
    Layout().Place(GetNode().LocalRect());
    return *_layout;
}

}  // namespace pelrook
