// Dresses the battle scene in a world's skin. The piece "World/Stage" is one with all its children.
#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace pelrook {

class PointLight;
class SpriteRenderer;
class WorldSkin;

class WorldRenderer : public Component {
public:
    Ref<SpriteRenderer> Background;
    Ref<SpriteRenderer> OverlayTop;
    Ref<SpriteRenderer> OverlayBottom;
    Ref<Node> FXHolder;
    Ref<SpriteRenderer> TargetSprite;

    // A missing skin warns and leaves the look as it is.
    void Init(std::string_view skinName);

    void UpdateCenterLight(bool useCenterLight, Color targetCenterColor);

    // Fades the board in.
    void ShowTarget();

protected:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    void LayOut();
    Routine ShowTargetCR();

    Ref<PointLight> _centerLight;
    const WorldSkin* _skin = nullptr;
    float _overlayBottomPosY = 0;
    bool _isLaidOutTall = false;
};

}  // namespace pelrook
