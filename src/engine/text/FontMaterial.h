// A record that says how a text is lettered. Lengths are shares of the font size.
#pragma once

#include "engine/core/Color.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Component.h"

namespace pelrook {

class FontMaterial : public Component {
public:
    static constexpr float WidestOutline = 0.2f;

    // None is the first of the game's faces. Without a bold face, <b> changes nothing.
    const DataFile* Face = nullptr;
    const DataFile* BoldFace = nullptr;

    // Multiplied by the text's colour.
    Color FaceColor;

    float Outline = 0;
    Color OutlineColor = Color::Black;

    // The offset of a copy of the outlined letters that lies beneath them; zero for none.
    Vec2 Shadow{0};
    Color ShadowColor = Color::Black;

protected:
    void Describe(Fields& fields) override;
};

}  // namespace pelrook
