// Grants rewards to the player. Those that only make sense in a fight are applied by the fight.
#pragma once

#include <memory>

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

private:
    void RedeemTable(RewardTable& table, TransactionReason reason);

    Player& _player;
};

}  // namespace pelrook
