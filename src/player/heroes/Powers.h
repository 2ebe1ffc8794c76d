// Powers: the passive skills of heroes, which work by chance. The fight asks for a kind by its class.
#pragma once

#include <memory>
#include <string>

#include "data/PowerConfigs.h"

namespace pelrook {

// A character that can show that a skill of its has worked.
class ISkillUser {
public:
    virtual ~ISkillUser() = default;
    virtual void OnSkillActivated() = 0;
};

class PowerData {
public:
    const PowerConfig& Config;

    explicit PowerData(const PowerConfig& config) : Config(config) {}
    virtual ~PowerData() = default;

    float Chances01() const { return _isDepleted ? 0 : Config.Percent01; }
    bool IsDepleted() const { return _isDepleted; }
    void Deplete(bool isDepleted) { _isDepleted = isDepleted; }

    // Draws the chance; on success tells the user, if there is one.
    bool Execute(ISkillUser* user) const;

    // With the chance filled in, in percent.
    std::string GetDescription() const;

    template <class Kind>
    const Kind* As() const {
        return dynamic_cast<const Kind*>(this);
    }

private:
    bool _isDepleted = false;
};

class PowerCancelAttack : public PowerData {
    using PowerData::PowerData;
};

class PowerCriticalAttack : public PowerData {
    using PowerData::PowerData;
};

class PowerDodge : public PowerData {
    using PowerData::PowerData;
};

class PowerDoubleGold : public PowerData {
    using PowerData::PowerData;
};

class PowerPoisonGasCounter : public PowerData {
public:
    using PowerData::PowerData;

    int GetGasDamage() const { return Config.ParamInt1; }
};

namespace PowerFactory {

// Null for an id without a row, or a row of no known kind.
std::unique_ptr<PowerData> CreatePower(const PowerConfigs& configs, const std::string& powerId);

}  // namespace PowerFactory
}  // namespace pelrook
