/*
 * Turns a row of the power table into an object of the matching class and draws its chance when
 * the fight asks. A depleted power has chance 0, which affects both the draw and the description.
 */
#include "player/heroes/Powers.h"

#include "common/utils/StringUtils.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"

namespace pelrook {

bool PowerData::Execute(ISkillUser* user) const {
    if (Random::Value() > Chances01()) return false;
    if (user) user->OnSkillActivated();
    return true;
}

std::string PowerData::GetDescription() const {
    // A chance of 0.25 is shown as 25, and a depleted power shows 0 whatever its row says.
    return ReplaceAll(Config.Description, "{0}", StringUtils::FormatFloat(Chances01() * 100));
}

std::unique_ptr<PowerData> PowerFactory::CreatePower(const PowerConfigs& configs, const std::string& powerId) {
    const PowerConfig* row = configs.Get(powerId);
    // A missing row is treated as PowerInvalid, so it shares the default case and gives null.
    switch (row ? row->PowerType : PowerType::PowerInvalid) {
        case PowerType::PowerCancelAttack: return std::make_unique<PowerCancelAttack>(*row);
        case PowerType::PowerCriticalAttack: return std::make_unique<PowerCriticalAttack>(*row);
        case PowerType::PowerDodge: return std::make_unique<PowerDodge>(*row);
        case PowerType::PowerDoubleGold: return std::make_unique<PowerDoubleGold>(*row);
        case PowerType::PowerPoisonGasCounter: return std::make_unique<PowerPoisonGasCounter>(*row);
        default: return nullptr;
    }
}

}  // namespace pelrook
