// Components that fit the interface and the camera to the shape of the screen.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

class Camera;
class CanvasScaler;

// Taller than 17:9.
bool IsTallScreen();

// Keeps a screen's content clear of a notch.
class SafeAreaContainer : public Component {
public:
    void Init();

    // Adapts the first container on the node or below it, if there is one.
    static void InitUnder(const Node& node);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    bool _autoInit = false;
};

// Widens the camera's view on tall screens, so that the board still fits across. It follows a resized window.
class CanvasSettings : public Component {
protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override { Adapt(); }

private:
    void Adapt();

    Ref<CanvasScaler> _scaler;
    Ref<Camera> _camera;
    float _normalMatch = 0;
    float _normalSize = 0;
};

}  // namespace pelrook
