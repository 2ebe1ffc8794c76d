// Grants rewards to the player. Those that only make sense in a fight are applied by the fight.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "player/wallet/TransactionReason.h"

namespace pelrook {

class Player;
class Reward;
class RewardTable;

class PlayerRewardManager : public Tracked {
public:
    explicit PlayerRewardManager(Player& player) : _player(player) {}

    // Grants it in full, whatever its chance.
    void Redeem(const std::shared_ptr<Reward>& reward, TransactionReason reason);

    // Builds each row for the last unlocked world, grants it, and returns what was granted, for the reveal. A row that
    // cannot be built is skipped.
    std::vector<std::shared_ptr<Reward>> RedeemRows(const std::vector<std::string>& rewardIds,
                                                    TransactionReason reason);

private:
    void RedeemTable(RewardTable& table, TransactionReason reason);

    Player& _player;
};

}  // namespace pelrook
