// What a burst of currency needs of the HUD's counter that it flies to. The counter is found by its node's tag.
#pragma once

#include "engine/scene/Component.h"

namespace pelrook {

class ILootBar : public Component {
public:
    virtual void OnLootParticleReceived(int particleCount) = 0;

    // The level's state has the new amount by now.
    virtual void OnAllLootParticleCollected() = 0;
};

}  // namespace pelrook
