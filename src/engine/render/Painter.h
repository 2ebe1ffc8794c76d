// What a Drawable draws with. The group alpha and the clip that the drawable inherits are applied here, and whatever
// is out of sight costs neither a vertex nor a load.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/render/Batch.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Material.h"

namespace pelrook {

class LetterMaker;

// Multiplies the tint, from the bottom of what is drawn to its top.
struct Gradient {
    Color Bottom;
    Color Top;
};

struct Paint {
    Color Tint;
    std::optional<Gradient> Shading;
    bool IsGreyscale = false;
    bool IsAdditive = false;
    bool IsLit = false;

    static Paint From(Color tint, const Material* material) {
        return {tint, {}, material && material->Greyscale, material && material->Additive};
    }
};

// Every `toWorld` takes the units of the sprite or rectangle beside it into the world. A sprite's are canvas units.
class Painter {
public:
    struct Corner {
        Vec2 Position;  // In the world.
        Color Tint;
    };

    // The letter maker, where there is one, holds bitmaps made ahead for DrawBitmap.
    Painter(Atlas& atlas, Batch& batch, const Rect& view, float pixelsPerWorldUnit, LetterMaker* letters = nullptr);

    void Draw(const DrawOrder::Entry& entry);

    // At its own size, with its pivot on the origin.
    void DrawSprite(const Sprite& sprite, const Affine& toWorld, const Paint& paint);

    // Stretched over the area. The borders of a sliced sprite keep their size, or shrink together where they would not
    // fit. Only the fraction `fill` of the width shows, from the left.
    void DrawSprite(const Sprite& sprite, const Affine& toWorld, const Rect& area, const Paint& paint, float fill = 1);

    void FillRect(const Affine& toWorld, const Rect& area, const Paint& paint);

    // A bitmap made by code, such as a glyph, stretched over the area. `make` is called whenever neither the atlas nor
    // the letter maker holds the key, and must give the same bitmap each time. It needs no margin.
    void DrawBitmap(uint64_t key, const std::function<Bitmap()>& make, const Affine& toWorld, const Rect& area,
                    const Paint& paint);

    // Plain, or showing a sprite's content. The corners are its lower left, lower right, upper right and upper left.
    void DrawQuad(const std::array<Corner, 4>& corners, const Paint& paint, const Sprite* sprite = nullptr);

    // Plain, and fading out over the pixel inside its lower and upper sides, which lie `across` pixels apart.
    void DrawBand(const std::array<Corner, 4>& corners, float across, const Paint& paint);

    float PixelsPerWorldUnit() const { return _pixelsPerWorldUnit; }

private:
    // What the patches of one picture have in common.
    struct Stroke {
        const Atlas::Region& Region;
        const Affine& ToWorld;
        const Paint& Style;
        Rect Whole;
        float Fill = 1;
    };

    Batch::Quad Tinted(const std::array<Corner, 4>& corners, const Paint& paint, const Atlas::Region& region) const;
    bool Shows(const Affine& toWorld, const Rect& area, const Paint& paint) const;
    float PixelArea(const Affine& toWorld, Vec2 size) const;
    void AddSliced(const Sprite& sprite, const Affine& toWorld, const Rect& area, const Paint& paint, float fill);
    void AddPicture(const Stroke& stroke, const Rect& area);
    void AddPatch(const Stroke& stroke, Rect area, Rect part);
    Vec4 Premultiplied(Color color, const Paint& paint) const;
    void Add(const Batch::Quad& quad, TextureId texture, const Paint& paint);

    Atlas& _atlas;
    Batch& _batch;
    LetterMaker* _letters;
    const Lighting _lighting = Lighting::Gather();
    const Rect _view;
    const float _pixelsPerWorldUnit;
    Rect _clip;
    float _alpha = 1;
};

}  // namespace pelrook
