// Components that keep a picture in step with something that moves. They act after the frame's tweens, so never lag.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

// Copies the local position and scale of the node that its ToFollow names, and stays just behind it.
class ShadowFollow : public Component {
public:
    void SetScaleOffset(float scaleOffset) { _scaleOffset = scaleOffset; }

protected:
    void Describe(Fields& fields) override;
    void OnLateUpdate() override;

private:
    Ref<Node> _toFollow;
    float _scaleOffset = 1;
};

// Turns a picture that points right the way it is flying.
class FaceHeading : public Component {
protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    Vec2 _lastPosition{0};
};

}  // namespace pelrook
