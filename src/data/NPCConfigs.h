// The bystanders that can walk the board beside the monsters.
#pragma once

#include "common/config/Configs.h"

namespace pelrook {

struct NPCConfig : ComparableConfig<NPCConfig> {
    std::string Name;
    int HP = 0;
    std::string MovePatternForward;
    std::string MovePatternBackward;
    float DodgeRate = 0;

    // 0 or less is for ever.
    int LifeDurationRoundCount = -1;

    std::string ToString() const { return "[NPCConfig Id = " + Id + ", HP = " + std::to_string(HP) + "]"; }
};

class NPCConfigs : public Configs<NPCConfig> {
public:
    static constexpr const char* NPC01 = "npc01";

    NPCConfigs() : Configs(ConfigType::NPC) {
        NPCConfig& peasant = AddNew(NPC01);
        peasant.Name = "The Peasant";
        peasant.HP = 20;
        peasant.MovePatternForward = "Left,Left,Skip,Back,Left,Skip,Left,Left,Skip,Center,Left";
        peasant.MovePatternBackward = "Back";
    }
};

}  // namespace pelrook
