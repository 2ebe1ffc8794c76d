// A world's look in battle and on the map: the record "World/" + its id.
#pragma once

#include <string_view>
#include <vector>

#include "common/utils/ScreenAdaptation.h"
#include "engine/core/Color.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"

namespace pelrook {

// A decorative effect and its place, in world units.
struct WorldFX {
    const Node* FX = nullptr;
    Vec3 Position{0};
    Vec3 LargePosition{0};

    Vec3 PositionOnThisScreen() const { return IsTallScreen() ? LargePosition : Position; }

    void Describe(Fields& fields);
};

class WorldSkin : public Component {
public:
    // Null when there is none.
    static const WorldSkin* Load(std::string_view worldId);

    const Sprite* Background = nullptr;
    const Sprite* OverlayTop = nullptr;
    const Sprite* OverlayBottom = nullptr;
    const Sprite* GroundTarget = nullptr;
    std::vector<WorldFX> FXs;
    std::vector<WorldFX> UIFXs;
    float OverlayTopPosY = 0;
    float OverlayTopPosYLarge = 0;
    float OverlayBottomPosYLarge = 0;

    Color GlobalLightColor;
    Color CenterLightColor;
    bool UseCenterLight = false;
    Color GlobalLightColorLastLevel;
    bool UseCenterLightLastLevel = false;

    const Sprite* BackgroundUISprite = nullptr;
    const Sprite* WorldPathUISprite = nullptr;
    const Sprite* BannerSprite = nullptr;
    const Sprite* IllustrationSprite = nullptr;
    const Node* NextWorldPreviewIcon = nullptr;

protected:
    void Describe(Fields& fields) override;
};

}  // namespace pelrook
