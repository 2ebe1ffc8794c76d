// Paints a world's skin behind its path on the map page: the landscape, the optional overlays and the map's effects.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

class Image;
class WorldSkin;

class UIWorldRenderer : public Component {
public:
    // Canvas units to a world unit, in which the skin places its effects.
    static constexpr float CanvasUnitsPerWorldUnit = 150;

    void Init(const WorldSkin& skin);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Image> _background;
    Ref<Image> _overlayTop;
    Ref<Image> _overlayBottom;
    Ref<Node> _fxHolder;
};

}  // namespace pelrook
