// Whether a weapon suits the monsters of the stage being prepared, for the marks on its tile and in its details.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pelrook {

class MonsterConfigs;

// The monsters of a stage, duplicates kept; none outside a stage's briefing.
using MonsterIds = std::optional<std::vector<std::string>>;

struct WeaponMarks {
    int Strong = 0;
    int Weak = 0;

    // Each listed monster counts once more; an id without a row counts for nothing.
    static WeaponMarks Count(const MonsterConfigs& monsters, const std::string& weaponId, const MonsterIds& monsterIds);

    // Most monsters are weak against the weapon.
    bool IsGood() const { return Weak > 0 && Strong < Weak; }
    // Most are strong against it.
    bool IsBad() const { return !IsGood() && Strong > 0 && Weak < Strong; }
};

}  // namespace pelrook
