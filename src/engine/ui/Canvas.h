// Canvases, and the components that act on everything below a node of one.
#pragma once

#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace pelrook {

// Gives the graphics below it one place in the drawing and input order; among themselves they go in tree order. A
// canvas inside another takes its own place.
class Canvas : public Component {
public:
    int SortingOrder = 0;

    // When set, the canvas shows only while that camera is on.
    Ref<Camera> OwnCamera;

protected:
    void Describe(Fields& fields) override;
    void AddTo(DrawOrder& order) override;
};

// Makes its node cover the camera's view exactly, and measure it in canvas units.
class CanvasScaler : public Component {
public:
    static constexpr Vec2 ReferenceSize{1080, 1920};

    // 0 keeps the reference width, 1 the reference height.
    float MatchWidthOrHeight = 0;

    // Screen pixels to a canvas unit.
    float ScaleFactor() const;

    // Done every frame; call it to see a change of the camera at once.
    void Fit();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override { Fit(); }
    void OnLateUpdate() override { Fit(); }
};

class CanvasGroup final : public Fadable {
public:
    bool Interactable = true;
    bool BlocksRays = true;

    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }

protected:
    void Describe(Fields& fields) override;
    void AddTo(DrawOrder& order) override;

private:
    float _alpha = 1;
};

// Clips drawing and taps to its node's rectangle.
class Mask : public Component {
protected:
    void AddTo(DrawOrder& order) override;
};

}  // namespace pelrook
