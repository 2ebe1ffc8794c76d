// Shows the damage and heal numbers of a battle.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

class Character;
struct CharacterEvents;
struct DamageReport;

class FloatingTextManager : public Component {
public:
    void Init(CharacterEvents& characterEvents);

    // Over a character that stands at this position; nothing for an amount of 0.
    void ShowDamage(Vec3 position, int damage, int comboCount);

    // Heals that come together show one after the other.
    void ShowHeal(Vec3 position, int healAmount);

private:
    void OnDamaged(const DamageReport& report);
    void OnHealed(Character& character, int healAmount, bool skipFX);
    Routine ShowHealCR(Vec3 position, int healAmount, float delay);

    // On the real-time clock.
    double _lastHealingEndTime = 0;
};

}  // namespace pelrook
