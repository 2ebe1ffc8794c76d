// Chooses which of the operators' messages to show at start-up; each is shown once.
#pragma once

#include "common/utils/CollectionUtils.h"
#include "data/SystemMessageConfigs.h"
#include "engine/core/Ref.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {

class SystemMessageManager : public Tracked {
public:
    SystemMessageManager(SystemMessageProfile& profile, const SystemMessageConfigs& configs)
        : _profile(profile), _configs(configs) {}

    // The last unseen row that is meant for this player; the invalid row when there is none.
    const SystemMessageConfig& GetNextMessageConfig(const std::string& playerId) const;

    void OnMessageSeen(const std::string& id) { CollectionUtils::AddUnique(_profile.MessagesSeen, id); }

private:
    SystemMessageProfile& _profile;
    const SystemMessageConfigs& _configs;
};

}  // namespace pelrook
