// The heroes' passive skills.
#pragma once

#include "common/config/Configs.h"
#include "data/Enums.h"

namespace pelrook {

// PowerInvalid takes -1 so that the real powers count up from 0, with PowerCancelAttack at 0.
PELROOK_ENUM(PowerType, PowerInvalid = -1, PowerCancelAttack, PowerCriticalAttack, PowerDodge, PowerDoubleGold,
             PowerPoisonGasCounter);

// One row of the powers' sheet. PowerType says what the power does; the fields after it tune or
// narrow it.
struct PowerConfig : ComparableConfig<PowerConfig> {
    std::string Name;
    std::string Description;
    pelrook::PowerType PowerType = pelrook::PowerType::PowerInvalid;

    // Its chance or its strength.
    float Percent01 = 0;

    // What it is limited to; None and Invalid are any.
    pelrook::AttackType AttackType = pelrook::AttackType::None;
    WeaponRangeType WeaponRange = WeaponRangeType::Invalid;

    int ParamInt1 = 0;

    std::string ToString() const;
};

class PowerConfigs : public Configs<PowerConfig> {
public:
    // These are row ids, not PowerType values, even where the names agree:
    // PowerConfigs::PowerDoubleGold is text, PowerType::PowerDoubleGold an enumerator.
    static constexpr const char* PowerWeaponRare = "powerWeaponRare";
    static constexpr const char* PowerWeaponEpic = "powerWeaponEpic";
    static constexpr const char* PowerDodgeMelee = "powerDodgeMelee";
    static constexpr const char* PowerDodgeRanged = "powerDodgeRanged";
    static constexpr const char* PowerCriticalShortWeapon = "powerCriticalShortWeapon";
    static constexpr const char* PowerCriticalMediumWeapon = "powerCriticalMediumWeapon";
    static constexpr const char* PowerDoubleGold = "powerDoubleGold";
    static constexpr const char* PowerPoisonGasCounter = "powerPoisonGasCounter";

    // Loads in the body, not in the base's constructor, where a virtual call could not yet reach
    // this class's LoadLine.
    explicit PowerConfigs(std::string_view sheet) : Configs(ConfigType::Power) { LoadFromText(sheet); }

private:
    void LoadLine(const CSVLine& line) override;
};

}  // namespace pelrook
