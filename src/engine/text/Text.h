// A rich text (see Markup.h) in its node's rectangle, on a canvas or in the world. Its size is in the node's units. A
// node without a size is a point that the text is aligned on.
#pragma once

#include <string>

#include "engine/render/Drawable.h"
#include "engine/text/TextLayout.h"

namespace pelrook {

class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    // What a reader sees of it, without tags and inline pictures.
    std::string PlainText() const { return StripMarkup(_text); }

    float FontSize() const { return _style.Size; }
    void SetFontSize(float size);

    const FontMaterial* Material() const { return _style.Material; }
    void SetMaterial(const FontMaterial* material);

    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);

    // Whether any of the game's faces has it. A character that none has shows as a question mark.
    bool HasGlyph(char32_t code) const;

    // The box around its lines as they are shown, measured from the node's pivot.
    Rect TextRect() const { return PlacedLayout().Bounds(); }

    // The font size after shrinking to fit.
    float ShownFontSize() const { return _style.Size * PlacedLayout().Scale(); }

    Vec2 PreferredSize(float maxWidth) const override { return Layout().Measure(maxWidth); }
    std::optional<Rect> WorldBounds() const override;
    void Draw(Painter& painter) const override;

protected:
    void Describe(Fields& fields) override;

private:
    TextLayout& Layout() const;
    const TextLayout& PlacedLayout() const;

    std::string _text;
    TextStyle _style;
    mutable std::optional<TextLayout> _layout;
};

}  // namespace pelrook
