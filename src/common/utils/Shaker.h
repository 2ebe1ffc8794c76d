// Shakes a node sideways with a dying amplitude.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

class Shaker : public Component {
public:
    void Init(float distance) { _startingShakeDistance = distance; }

    // A second node that shakes along.
    void SetAdditionalTransform(const Ref<Node>& node) { _additionalTransform = node; }

    void Shake() { StartRoutine(ShakeCR()); }

protected:
    void Describe(Fields& fields) override;

private:
    Routine ShakeCR();

    int _numberOfShakes = 3;
    float _startingShakeDistance = 0.8f;
    float _decreasePercentage = 0.5f;
    float _shakeSpeed = 55;  // Radians a second.
    Ref<Node> _additionalTransform;
};

}  // namespace pelrook
