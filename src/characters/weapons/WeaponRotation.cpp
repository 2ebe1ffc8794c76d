/*
 * Advances the node's rotation by the frame's share of a steady turn: 360 degrees in 0.3 seconds
 * make 1200 a second.
 */
#include "characters/weapons/WeaponRotation.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(WeaponRotation);

void WeaponRotation::Describe(Fields& fields) {
    fields("Angle", _angle);
    fields("Time", _time);
    fields("Axis", _axis);
    // OnUpdate divides by the time.
    if (fields.IsReading() && _time <= 0) fields.Fail("Time must be above 0");
}

void WeaponRotation::OnUpdate() {
    GetNode().SetLocalRotation(GetNode().LocalRotation() + _axis.z * _angle * Clock::DeltaTime() / _time);
}

}  // namespace pelrook
