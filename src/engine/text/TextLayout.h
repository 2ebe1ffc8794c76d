// Measures a rich text, breaks it into lines and places it in a rectangle, in the units of its font size.
#pragma once

#include <vector>

#include "engine/core/Enum.h"
#include "engine/text/Font.h"
#include "engine/text/FontMaterial.h"
#include "engine/text/Markup.h"

namespace pelrook {

PELROOK_ENUM(TextAlign, Left, Center, Right);
PELROOK_ENUM(TextVerticalAlign, Top, Middle, Bottom);

struct TextStyle {
    // None is plain lettering.
    const FontMaterial* Material = nullptr;
    float Size = 40;
    TextAlign Align = TextAlign::Center;
    TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
    bool Wrap = true;

    // A text that does not fit at the smallest size spills over its rectangle.
    bool Shrink = true;
    float MinSize = 20;

    // Extra room, as shares of the size.
    float LineSpacing = 0;
    float LetterSpacing = 0;

    const FontMaterial& Lettering() const;
};

class TextLayout {
public:
    // A letter, a blank or an inline picture.
    struct Item {
        StyledCharacter Character;
        Glyph Letter;
        const Sprite* Picture = nullptr;
        float Advance = 0;

        // Towards the item before it, when that is on the same line.
        float Gap = 0;
    };

    struct Placed {
        const Item* Source;

        // The start of its stretch of the baseline.
        Vec2 Origin;
        float Size;
        float Advance;

        Rect PictureRect() const;
    };

    TextLayout(std::string_view text, const TextStyle& style);
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Unshrunk. A width of 0 sets no limit.
    Vec2 Measure(float maxWidth) const;

    // A side of length 0 sets no limit, and the text is aligned on it.
    void Place(const Rect& box);

    const std::vector<Placed>& PlacedItems() const { return _placed; }
    const Rect& Bounds() const { return _bounds; }

    // 1 unless the text had to shrink.
    float Scale() const { return _scale; }

private:
    struct Line {
        size_t Begin = 0;
        size_t End = 0;
        float Width = 0;
        float Baseline = 0;  // Down from the top of the block.
    };

    struct Block {
        std::vector<Line> Lines;
        Vec2 Size{0};
        bool SplitsWord = false;
    };

    Block Break(float maxWidth) const;
    void AddLine(Block& block, size_t begin, size_t end) const;
    float FittingScale(Vec2 room) const;
    float Margin() const { return _style.Lettering().Outline * _style.Size; }

    TextStyle _style;
    std::vector<Item> _items;

    std::optional<Rect> _box;
    std::vector<Placed> _placed;
    Rect _bounds;
    float _scale = 1;
};

}  // namespace pelrook
