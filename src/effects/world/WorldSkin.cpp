/*
 * Reads a world's skin record into sprites, effects, heights and lights. Each effect reads its own
 * entry, with a place for either screen shape, and Load finds the record by the world's id.
 */
#include "effects/world/WorldSkin.h"

#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(WorldSkin);

void WorldFX::Describe(Fields& fields) {
    fields("FX", FX);
    fields("Position", Position);
    // Set before its own field is read, so an effect that gives only Position stands in the same
    // place on a tall screen. Swapping these lines would lose that.
    LargePosition = Position;
    fields("LargePosition", LargePosition);
}

const WorldSkin* WorldSkin::Load(std::string_view worldId) {
    return Resources::Load<WorldSkin>("World/" + std::string(worldId));
}

void WorldSkin::Describe(Fields& fields) {
    fields("Background", Background);
    fields("OverlayTop", OverlayTop);
    fields("OverlayBottom", OverlayBottom);
    fields("GroundTarget", GroundTarget);
    fields.List("fx", FXs);
    fields.List("mapfx", UIFXs);
    fields("OverlayTopPosY", OverlayTopPosY);
    fields("OverlayTopPosYLarge", OverlayTopPosYLarge);
    fields("OverlayBottomPosYLarge", OverlayBottomPosYLarge);

    fields("GlobalLightColor", GlobalLightColor);
    fields("CenterLightColor", CenterLightColor);
    fields("UseCenterLight", UseCenterLight);
    fields("GlobalLightColorLastLevel", GlobalLightColorLastLevel);
    fields("UseCenterLightLastLevel", UseCenterLightLastLevel);

    fields("BackgroundUISprite", BackgroundUISprite);
    fields("WorldPathUISprite", WorldPathUISprite);
    fields("BannerSprite", BannerSprite);
    fields("IllustrationSprite", IllustrationSprite);
    fields("NextWorldPreviewIcon", NextWorldPreviewIcon);
}

}  // namespace pelrook
