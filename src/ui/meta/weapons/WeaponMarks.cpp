/*
 * Tallies, for one weapon, how many of the listed monsters name it as a weakness and how many as
 * something they resist.
 */
#include "ui/meta/weapons/WeaponMarks.h"

#include <algorithm>

#include "data/MonsterConfigs.h"

namespace pelrook {

WeaponMarks WeaponMarks::Count(const MonsterConfigs& monsters, const std::string& weaponId,
                               const MonsterIds& monsterIds) {
    WeaponMarks marks;
    if (!monsterIds) return marks;
    for (const std::string& id : *monsterIds) {
        const MonsterConfig* monster = monsters.Get(id);
        if (!monster) continue;
        // The two lists are searched apart, so a monster naming the weapon in both raises both
        // counts.
        if (std::ranges::find(monster->WeakAgainstWeaponIds, weaponId) != monster->WeakAgainstWeaponIds.end())
            ++marks.Weak;
        if (std::ranges::find(monster->StrongAgainstWeaponIds, weaponId) != monster->StrongAgainstWeaponIds.end())
            ++marks.Strong;
    }
    return marks;
}

}  // namespace pelrook
