// The weapons of heroes and of monsters.
#pragma once

#include "common/config/Configs.h"
#include "data/Enums.h"

namespace pelrook {

struct WeaponConfig : ComparableConfig<WeaponConfig> {
    std::string Title;

    // Empty for a weapon that is never offered to the player.
    std::string WorldId;

    // At card level 1.
    int Damage = 0;

    pelrook::AttackType AttackType = pelrook::AttackType::Melee;
    WeaponRangeType RangeType = WeaponRangeType::Short;
    pelrook::PushDirection PushDirection = pelrook::PushDirection::None;
    int PushForce = 0;
    float CriticalChances = 0;
    bool CanCounterGhost = false;
    pelrook::Rarity Rarity = pelrook::Rarity::Common;
    bool IsDouble = false;

    // The sheet has no columns for these.
    std::string PowerId1;
    std::string PowerId2;

    int GetDamage(int level) const;
    std::string ToString() const;
};

class WeaponConfigs : public Configs<WeaponConfig> {
public:
    static constexpr const char* SWORD_ID = "weaponSword";
    static constexpr const char* HAMMER_ID = "weaponHammer";
    static constexpr const char* BOW_ID = "weaponBow";
    static constexpr const char* BOMB_ID = "weaponBombs";
    static constexpr const char* IRONGLOVE_ID = "weaponGloves";
    static constexpr const char* KUNAI_ID = "weaponKunai";
    static constexpr const char* CHESTNUTS_ID = "weaponChestNuts";
    static constexpr const char* SLINGSHOT_ID = "weaponSlingshot";

    explicit WeaponConfigs(std::string_view sheet) : Configs(ConfigType::Weapon) { LoadFromText(sheet); }

    // Only the weapons that can be offered to the player.
    std::vector<const WeaponConfig*> GetConfigs() const;
    std::vector<const WeaponConfig*> GetConfigs(WeaponRangeType range) const;

    // The monsters' weapons too.
    const std::vector<const WeaponConfig*>& GetAllConfigs() const { return Configs::GetConfigs(); }

    const WeaponConfig* GetDefaultConfig() const { return Get(SWORD_ID); }
    const WeaponConfig* GetDefaultConfigForRange(WeaponRangeType range) const;

private:
    void LoadLine(const CSVLine& line) override;
};

}  // namespace pelrook
