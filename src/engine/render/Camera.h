// The orthographic view on the world. Of the cameras that are switched on, the one of highest depth shows.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace pelrook {

class Camera : public Component {
public:
    static constexpr float DefaultSize = 6.4f;

    // Half the height of the view, in world units.
    float Size = DefaultSize;
    int Depth = 0;
    Color Background = Color::Black;

    // Empty when none is on; nothing is drawn then.
    static Ref<Camera> Main();

    // The part of the world on screen. Without a camera it is the default view, so positions still convert.
    static Rect View();
    static Vec2 ScreenToWorld(Vec2 pixels);
    static Vec2 WorldToScreen(Vec2 position);

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pelrook
