// Builds rewards from the rows of the reward table. It looks at the player's cards to choose, and changes nothing.
#pragma once

#include "engine/core/Ref.h"
#include "player/rewards/Rewards.h"

namespace pelrook {

class Player;

class RewardFactory : public Tracked {
public:
    explicit RewardFactory(Player& player) : _player(player) {}

    // Null for a row that is missing or gives nothing.
    std::shared_ptr<Reward> Create(const std::string& rewardId, const RewardContext& context = {}) const;

    // The shortest list that shows the same rewards: lists and redeemed tables come apart, and like is added to like.
    // The sums are made in the rewards themselves, so redeem them first.
    static Rewards Merge(Rewards rewards);

private:
    std::shared_ptr<Reward> CreateStarterWeapon(const RewardConfig& row, const RewardContext& context) const;
    std::shared_ptr<Reward> CreateWeapon(const RewardConfig& row, const RewardContext& context) const;
    std::shared_ptr<Reward> CreateNewWeapon(const RewardConfig& row, const RewardContext& context) const;
    std::shared_ptr<Reward> CreateHero(const RewardConfig& row) const;
    std::shared_ptr<Reward> CreateNewHero(const RewardConfig& row, const RewardContext& context) const;
    std::shared_ptr<Reward> CreateChest(const RewardConfig& row, const RewardContext& context) const;
    std::shared_ptr<Reward> CreateList(const RewardConfig& row, const RewardContext& context) const;
    std::shared_ptr<Reward> CreateTable(const RewardConfig& row, const RewardContext& context) const;
    std::string PickOwnedWeaponId(const RewardConfig& row, const RewardContext& context) const;
    bool GivesOnlyCheckpoints(const RewardConfig& row) const;

    Player& _player;
};

}  // namespace pelrook
