// Spins its node, such as a thing in flight.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

class WeaponRotation : public Component {
protected:
    void Describe(Fields& fields) override;
    void OnUpdate() override;

private:
    // It turns by the angle in the time. Only the part of the axis that points into the screen has an effect.
    float _angle = 360;
    float _time = 0.3f;
    Vec3 _axis{0, 0, 1};
};

}  // namespace pelrook
