/*
 * Deals one blast hit to one target, and closes the warning given to a character whether or not
 * the damage lands.
 */
#include "characters/objects/Blast.h"

#include "characters/Character.h"

namespace pelrook {

bool Blast::Strike(Character& attacker, Entity& target, Hit hit) {
    const Ref<Character> character = Ref(target).As<Character>();
    if (character) character->OnIncomingAttack(attacker, attacker.GetComboCount());
    const bool isInReach = !character || !character->HasTeleported();
    // The hit is a by-value copy, so a caller can reuse one hit for several targets.
    hit.Attacker = attacker;
    if (isInReach) target.TakeDamage(hit);
    if (character) character->OnIncomingAttackFinished();
    return isInReach;
}

}  // namespace pelrook
