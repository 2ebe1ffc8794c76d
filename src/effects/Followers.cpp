/*
 * Moves and turns picture nodes late in the frame, one by copying another node, the other by
 * comparing its position with the last one it saw.
 */
#include "effects/Followers.h"

#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(ShadowFollow);
PELROOK_COMPONENT(FaceHeading);

void ShadowFollow::Describe(Fields& fields) {
    fields("ToFollow", _toFollow);
    fields("ScaleOffset", _scaleOffset);
}

void ShadowFollow::OnLateUpdate() {
    if (!_toFollow) return;
    GetNode().SetLocalPosition(_toFollow->LocalPosition() + Vec3(0, 0, 0.2f));
    GetNode().SetLocalScale(_toFollow->LocalScale() * _scaleOffset);
}

void FaceHeading::OnEnable() {
    // Starts from the current place, so a move made while disabled does not count as a step.
    _lastPosition = GetNode().Position();
}

void FaceHeading::OnLateUpdate() {
    const Vec2 position = GetNode().Position();
    const Vec2 step = position - std::exchange(_lastPosition, position);
    // A step of (0, 1) gives 90 degrees. A tiny step keeps the old angle, since atan2(0, 0) would
    // turn a resting picture to 0.
    if (glm::length(step) > 0.001f) GetNode().SetRotation(ToDegrees(std::atan2(step.y, step.x)));
}

}  // namespace pelrook
