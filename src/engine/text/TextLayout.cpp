/*
 * Measures a text's characters, breaks them into lines and places them in a box. The constructor
 * makes _items, with widths that do not depend on the box. Break divides them into lines for a
 * given width, at the unshrunk size; Measure, FittingScale and Place all rest on it. Place then
 * picks the scale and fills _placed, whose entries point into _items.
 */
#include "engine/text/TextLayout.h"

#include <fmt/core.h>

#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

// Shares of the font size. Capitals and pictures are centred in their line, so a label sits in the middle of a button.
constexpr float LineHeight = 1.1f;
constexpr float Leading = 0.1f;
constexpr float CapitalMiddle = 0.36f;
constexpr float PictureHeight = 1.1f;
constexpr float PictureMargin = 0.06f;

// A text given exactly the size it asked for must fit, whatever rounding did to that size.
constexpr float Slack = 1.0005f;

// Tabs have become spaces by now, and a picture has the code 0, so it counts as part of a word.
bool IsBlank(const TextLayout::Item& item) {
    return item.Character.Code == ' ';
}

// A text from elsewhere, as a downloaded table, may need what no face has; the game's own texts must not, and the
// gallery fails on the warning. Each character is told of once.
void WarnOfMissingGlyph(char32_t code) {
    static std::set<char32_t> told;
    if (told.insert(code).second) {
        Log::Warning("{} U+{:04X}, which shows as \"?\"", Font::MissingGlyphWarning, static_cast<uint32_t>(code));
    }
}

}  // namespace

const FontMaterial& TextStyle::Lettering() const {
    static const FontMaterial plain;
    return Material ? *Material : plain;
}

Rect TextLayout::Placed::PictureRect() const {
    const Vec2 middle = Origin + Vec2(Advance / 2, CapitalMiddle * Size);
    // The advance holds a margin on either side, which is taken off here again.
    const Vec2 half(Advance / 2 - PictureMargin * Size, PictureHeight * Size / 2);
    return {middle - half, middle + half};
}

TextLayout::TextLayout(std::string_view text, const TextStyle& style) : _style(style) {
    const FontMaterial& material = style.Lettering();
    for (StyledCharacter& character : ParseMarkup(text, std::max(style.Size, 0.0f))) {
        if (character.Code == '\t') character.Code = ' ';
        Item item;
        item.Character = character;
        if (character.SpriteNumber) {
            item.Picture = Resources::Load<Sprite>(fmt::format("UI/Inline/{}", *character.SpriteNumber));
            // A picture that does not load takes up no room.
            if (!item.Picture) continue;
            const Vec2 size = item.Picture->Bounds.Size();
            // A picture of 64 by 32 at size 40 is 44 high and 88 wide, and advances by 92.8 with
            // its margins.
            item.Advance = (PictureHeight * size.x / size.y + 2 * PictureMargin) * character.Size;
        } else if (character.Code >= ' ') {
            const DataFile* face = character.IsBold && material.BoldFace ? material.BoldFace : material.Face;
            item.Letter = Font::Find(face, character.Code);
            if (!item.Letter) {
                WarnOfMissingGlyph(character.Code);
                item.Letter = Font::Find(face, '?');
            }

            // The outlines on either side eat into a blank.
            const float widening = item.Letter.Box.IsEmpty() ? material.Outline / 2 : 0;
            item.Advance = (item.Letter.Advance + widening) * character.Size;
        } else if (character.Code != '\n') {
            // Other control characters, such as a carriage return, are dropped. A line feed stays
            // as an item without width, for Break to find.
            continue;
        }
        if (!_items.empty()) {
            const Item& before = _items.back();
            const float size = std::min(before.Character.Size, character.Size);
            // The gap lies before its item, so it is left out when the item begins a line.
            item.Gap = (Font::Kerning(before.Letter, item.Letter) + style.LetterSpacing) * size;
        }
        _items.push_back(item);
    }
}

Vec2 TextLayout::Measure(float maxWidth) const {
    return Break(maxWidth).Size;
}

TextLayout::Block TextLayout::Break(float maxWidth) const {
    Block block;
    if (_items.empty()) return block;
    // AddLine adds both margins to each line, so the items get what is left.
    const float limit = _style.Wrap && maxWidth > 0 ? maxWidth * Slack - 2 * Margin() : INFINITY;
    size_t begin = 0;
    size_t wordBegin = 0;
    float width = 0;
    for (size_t i = 0; i < _items.size();) {
        const Item& item = _items[i];
        const bool endsParagraph = item.Character.Code == '\n';
        if (i > begin && IsBlank(_items[i - 1]) && !IsBlank(item)) wordBegin = i;
        width += item.Advance + (i > begin ? item.Gap : 0);
        // A blank may reach past the limit, as AddLine trims it at the line's end. The first item
        // is taken however wide it is, or the loop would never move on.
        if (!endsParagraph && (width <= limit || IsBlank(item) || i == begin)) {
            ++i;
            continue;
        }
        // With items 10 wide and a limit of 45, "aa bb" overflows at the last b, and the line ends
        // where "bb" began. A word that fills the line from its start is cut before the item that
        // overflows.
        const size_t end = endsParagraph || wordBegin == begin ? i : wordBegin;
        block.SplitsWord |= !endsParagraph && wordBegin == begin;
        AddLine(block, begin, end);
        // Goes back to the start of the next line, whose items are measured anew; a line feed is
        // stepped over.
        i = begin = wordBegin = end + endsParagraph;
        width = 0;
    }
    // Runs even with no items left, so a text that ends in a line feed has an empty last line.
    AddLine(block, begin, _items.size());
    return block;
}

void TextLayout::AddLine(Block& block, size_t begin, size_t end) const {
    while (end > begin && IsBlank(_items[end - 1])) --end;
    // An empty line is as high as the text's base size.
    float size = begin == end ? _style.Size : 0;
    float width = 2 * Margin();
    for (size_t i = begin; i < end; ++i) {
        size = std::max(size, _items[i].Character.Size);
        width += _items[i].Advance + (i > begin ? _items[i].Gap : 0);
    }
    const float top = block.Lines.empty() ? 0 : block.Size.y + (Leading + _style.LineSpacing) * _style.Size;
    // At size 40 the line is 44 high and its baseline 36.4 below its top, which puts the middle of
    // the capitals at 22.
    block.Lines.push_back({begin, end, width, top + (LineHeight / 2 + CapitalMiddle) * size});
    block.Size = {std::max(block.Size.x, width), top + LineHeight * size};
}

float TextLayout::FittingScale(Vec2 room) const {
    const auto fits = [&](float scale) {
        // The room is widened instead of the items shrunk: 100 units at scale 0.5 break like 200
        // at full size.
        const Block block = Break(room.x / scale);
        const Vec2 size = block.Size * scale / Slack;
        // A side of zero or less sets no limit, as for a node that is a point.
        return !block.SplitsWord && (room.x <= 0 || size.x <= room.x) && (room.y <= 0 || size.y <= room.y);
    };
    if (!_style.Shrink || _style.Size <= _style.MinSize || fits(1)) return 1;

    // The floor keeps the scale above zero when MinSize is 0, since the room is divided by it.
    float low = std::max(_style.MinSize / _style.Size, 0.01f);
    float high = 1;
    while (high - low > 0.004f) {
        const float middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    // The last scale found to fit, or the smallest allowed when none did; the text may then
    // overflow.
    return low;
}

void TextLayout::Place(const Rect& box) {
    if (std::exchange(_box, box) == box) return;
    _scale = FittingScale(box.Size());
    const Block block = Break(box.Width() / _scale);
    // Values 0, 1 and 2 of Align become 0, 0.5 and 1; VerticalAlign runs the other way, because y
    // points up.
    const Vec2 anchor(static_cast<float>(_style.Align) / 2, 1 - static_cast<float>(_style.VerticalAlign) / 2);
    _bounds.Min = box.At(anchor) - block.Size * _scale * anchor;
    _bounds.Max = _bounds.Min + block.Size * _scale;

    _placed.clear();
    for (const Line& line : block.Lines) {
        // Each line is shifted by its share of the spare width. Baselines are counted from the
        // top, hence the subtraction.
        Vec2 pen((block.Size.x - line.Width) * anchor.x + Margin(), block.Size.y - line.Baseline);
        for (size_t i = line.Begin; i < line.End; ++i) {
            const Item& item = _items[i];
            if (i > line.Begin) pen.x += item.Gap;
            _placed.push_back({&item, _bounds.Min + pen * _scale, item.Character.Size * _scale, item.Advance * _scale});
            pen.x += item.Advance;
        }
    }
}

}  // namespace pelrook
