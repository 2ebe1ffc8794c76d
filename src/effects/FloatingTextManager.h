// Shows the damage and heal numbers of a battle.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

class FloatingTextManager : public Component {
public:
    // Over a character that stands at this position; nothing for an amount of 0.
    void ShowDamage(Vec3 position, int damage, int comboCount);

    // Heals that come together show one after the other.
    void ShowHeal(Vec3 position, int healAmount);

private:
    Routine ShowHealCR(Vec3 position, int healAmount, float delay);

    // On the real-time clock.
    double _lastHealingEndTime = 0;
};

}  // namespace pelrook
