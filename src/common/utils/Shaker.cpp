/*
 * Swings a node's local x along a sine around the place where it stands when the routine starts,
 * and a second node by the same offset. Each full cycle shrinks the swing, and the end puts both
 * back.
 */
#include "common/utils/Shaker.h"

#include "engine/core/Clock.h"
#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(Shaker);

void Shaker::Describe(Fields& fields) {
    fields("NumberOfShakes", _numberOfShakes);
    fields("StartingShakeDistance", _startingShakeDistance);
    fields("DecreasePercentage", _decreasePercentage);
    fields("ShakeSpeed", _shakeSpeed);
    fields("AdditionalTransform", _additionalTransform);
}

Routine Shaker::ShakeCR() {
    // A copy, so that SetAdditionalTransform cannot swap the node in the middle of a shake.
    const Ref<Node> other = _additionalTransform;
    const float restX = GetNode().LocalPosition().x;
    const float otherRestX = other ? other->LocalPosition().x : 0;
    const auto displace = [&](float offset) {
        GetNode().SetLocalX(restX + offset);
        if (other) other->SetLocalX(otherRestX + offset);
    };

    double cycleStart = Clock::GameTime();
    float amplitude = _startingShakeDistance;
    for (int cyclesLeft = _numberOfShakes; cyclesLeft > 0;) {
        const float phase = static_cast<float>(Clock::GameTime() - cycleStart) * _shakeSpeed;
        displace(std::sin(phase) * amplitude);
        if (phase > 2 * Pi) {
            cycleStart = Clock::GameTime();
            --cyclesLeft;
            // The share that is kept: 0.8 goes to 0.4 and 0.2 over the default three cycles, each
            // at least 2 * Pi / 55, about 0.114 s.
            amplitude *= _decreasePercentage;
        }
        co_await NextFrame();
    }
    displace(0);
}

}  // namespace pelrook
