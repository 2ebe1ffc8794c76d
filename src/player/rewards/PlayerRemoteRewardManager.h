// Promo codes: looks a code up in the operators' online sheet and grants its loot, once.
#pragma once

#include "common/utils/CollectionUtils.h"
#include "engine/core/Event.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {

class CSVFile;
class Player;
class Reward;

struct RemoteRewardsEvents {
    Event<const std::shared_ptr<Reward>&> RemoteRewardReceivedEvent;
};

class PlayerRemoteRewardManager : public Tracked {
public:
    RemoteRewardsEvents Events;

    PlayerRemoteRewardManager(Player& player, RemoteRewardProfile& profile) : _player(player), _profile(profile) {}

    // Returns at once. A good code raises the event later; a bad one, or a failed download, is only logged.
    void ValidateCode(const std::string& code);

    bool IsCodeRedeemed(const std::string& code) const {
        return CollectionUtils::Contains(_profile.RedeemedCode, code);
    }

    // Records the code; false when it has been used before.
    bool RedeemCode(const std::string& code);

private:
    void OnCodeValidationDone(const CSVFile& sheet, const std::string& code);

    Player& _player;
    RemoteRewardProfile& _profile;
};

}  // namespace pelrook
