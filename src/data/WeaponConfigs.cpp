/*
 * Fills weapon rows from the sheet's lines and answers queries over them. LoadLine stores the
 * level 1 damage, from which GetDamage works out higher levels on each call, and the WorldId,
 * which decides whether GetConfigs lists a weapon.
 */
#include "data/WeaponConfigs.h"

#include "common/config/CSVFile.h"
#include "data/GameConstant.h"
#include "engine/core/Math.h"

namespace pelrook {

int WeaponConfig::GetDamage(int level) const {
    constexpr float Growth = 1 + GameConstant::WeaponLevelUpAttackBonus;
    // Exact on purpose: a neighbouring float could tip a product past a whole number, and the
    // rounding up would then add a point.
    static_assert(Growth == 1.13f);
    int damage = Damage;
    // Rounds up at each level, not once at the end, so 10 becomes 12 at level 2 and 14 at level 3,
    // where 10 * 1.13 * 1.13 would give 13. Level 1 or below returns Damage unchanged.
    for (int reached = 1; reached < level; ++reached) damage = CeilToInt(static_cast<float>(damage) * Growth);
    return damage;
}

std::string WeaponConfig::ToString() const {
    return fmt::format("[WeaponConfig] Id = {}, Damage = {}, WorldId = {}", Id, Damage, WorldId);
}

std::vector<const WeaponConfig*> WeaponConfigs::GetConfigs() const {
    return Where([](const WeaponConfig& weapon) { return !weapon.WorldId.empty(); });
}

std::vector<const WeaponConfig*> WeaponConfigs::GetConfigs(WeaponRangeType range) const {
    return Where([&](const WeaponConfig& weapon) { return !weapon.WorldId.empty() && weapon.RangeType == range; });
}

const WeaponConfig* WeaponConfigs::GetDefaultConfigForRange(WeaponRangeType range) const {
    if (range == WeaponRangeType::Medium) return Get(HAMMER_ID);
    if (range == WeaponRangeType::Long) return Get(BOW_ID);
    // Short, and any range without a case above, gets the sword.
    return GetDefaultConfig();
}

void WeaponConfigs::LoadLine(const CSVLine& line) {
    WeaponConfig& weapon = FindOrAdd(line.GetString("Id"));
    weapon.Title = line.GetString("Title");
    weapon.Damage = line.GetInt("Damage");
    weapon.WorldId = line.GetString("WorldId");
    weapon.AttackType = line.GetEnum("WeaponType", AttackType::Melee);
    weapon.RangeType = line.GetEnum("RangeType", WeaponRangeType::Short);
    weapon.PushDirection = line.GetEnum("PushDirection", PushDirection::None);
    weapon.PushForce = line.GetInt("PushForce");
    weapon.CriticalChances = line.GetFloat("CriticalChances");
    weapon.Rarity = line.GetEnum("Rarity", Rarity::Common);
    weapon.CanCounterGhost = line.GetBool("CanCounterGhost");
    weapon.IsDouble = line.GetBool("IsDouble");
}

}  // namespace pelrook
