/*
 * Reads the powers' sheet into typed rows and formats a row as text.
 */
#include "data/PowerConfigs.h"

#include "common/config/CSVFile.h"

namespace pelrook {

// The calls are qualified because this member hides the free ToString functions for the enums.
std::string PowerConfig::ToString() const {
    return fmt::format(
        "[PowerConfig Id = {}, Name = {}:{}, PowerType: {}, Percent01: {}, AttackType: {}, WeaponRange: {}, ParamInt1: "
        "{}]",
        Id, Name, Description, pelrook::ToString(PowerType), Percent01, pelrook::ToString(AttackType),
        pelrook::ToString(WeaponRange), ParamInt1);
}

void PowerConfigs::LoadLine(const CSVLine& line) {
    PowerConfig& power = AddNew(line.GetString("Id"));
    power.Name = line.GetString("Name");
    power.Description = line.GetString("Description");
    // The fallbacks are the same values the fields start with, and for AttackType and WeaponRange
    // they mean no limit.
    power.PowerType = line.GetEnum("PowerType", PowerType::PowerInvalid);
    power.Percent01 = line.GetFloat("Percent01");
    power.AttackType = line.GetEnum("AttackType", AttackType::None);
    power.WeaponRange = line.GetEnum("WeaponRange", WeaponRangeType::Invalid);
    power.ParamInt1 = line.GetInt("ParamInt1");
}

}  // namespace pelrook
