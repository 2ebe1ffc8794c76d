/*
 * Dresses the map page in one world's skin, reached through Init. Sprites go straight onto the
 * images, while each effect is cloned from the skin under _fxHolder and converted from world units
 * to canvas units.
 */
#include "ui/map/UIWorldRenderer.h"

#include "common/utils/Extensions.h"
#include "effects/world/WorldSkin.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "ui/map/UIMiniMap.h"

namespace pelrook {

PELROOK_COMPONENT(UIWorldRenderer);

void UIWorldRenderer::Describe(Fields& fields) {
    fields.Child(_background, "Background");
    fields.OptionalChild(_overlayTop, "OverlayTop");
    fields.OptionalChild(_overlayBottom, "OverlayBottom");
    fields.Child(_fxHolder, "FXHolder");
}

void UIWorldRenderer::Init(const WorldSkin& skin) {
    _background->SetSprite(skin.BackgroundUISprite);
    const auto paint = [](const Ref<Image>& overlay, const Sprite* sprite) {
        if (!overlay) return;
        overlay->SetSprite(sprite);
        // Turned off without a sprite, so an overlay of an earlier skin doesn't stay on screen.
        overlay->SetEnabled(sprite != nullptr);
    };
    paint(_overlayTop, skin.OverlayTop);
    paint(_overlayBottom, skin.OverlayBottom);
    // Clears the clones of an earlier Init, which would otherwise pile up.
    _fxHolder->DestroyChildren();
    for (const WorldFX& fx : skin.UIFXs) {
        if (!fx.FX) continue;
        const Ref<Node> effect = fx.FX->Clone(_fxHolder);
        // At 150 canvas units to a world unit, an offset of 2 becomes 300.
        effect->SetLocalPosition(fx.PositionOnThisScreen() * CanvasUnitsPerWorldUnit);
        effect->SetLocalScale(CanvasUnitsPerWorldUnit);
        Extensions::SetSortingOrder(*effect, UIMiniMap::LevelOverlaySortingOrder);
    }
}

}  // namespace pelrook
