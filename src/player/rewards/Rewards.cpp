/*
 * Merging works in pairs: a reward takes in another of its own kind and answers true, and from
 * then on stands for both. Most kinds share one helper that adds a single amount, while a list
 * takes on the other's children. A table keeps the row it drew apart from the reward that was
 * redeemed for it.
 */
#include "player/rewards/Rewards.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "player/profile/Containers.h"

namespace pelrook {
namespace {

// Adds the other's amount when it is of the same kind and, for a kind that has an id, of the same id.
template <class Kind>
bool Absorb(Kind& reward, const Reward& other, int Kind::*amount, std::string Kind::*id = nullptr) {
    // The reward type is compared as well as the class, because RewardFreeCoins is built with a
    // type of the caller's choice and the cast alone would add unlike ones together. Only the
    // amount changes: 3 cards that absorb 2 of the same weapon become 5, with the first reward's
    // Percentage.
    const Kind* same = other.As<Kind>();
    if (!same || same->GetRewardType() != reward.GetRewardType() || (id && same->*id != reward.*id)) return false;
    Increase(reward.*amount, same->*amount);
    return true;
}

}  // namespace

bool Reward::CheckOdds() const {
    // Neither 0 nor 1 uses up a random number; 0.25 passes when the draw is below 0.25.
    return Percentage == 0 || Percentage == 1 || Random::Value() < Percentage;
}

std::string Reward::ToString() const {
    return pelrook::ToString(_type);
}

bool RewardLoot::Merge(const Reward& other) {
    return Absorb(*this, other, &RewardLoot::LootAmount, &RewardLoot::LootId);
}

std::string RewardLoot::ToString() const {
    return (LootAmount > 0 ? "+" : "") + LootProfile{LootId, LootAmount}.ToString();
}

bool RewardLife::Merge(const Reward& other) {
    return Absorb(*this, other, &RewardLife::HealingAmount);
}

bool RewardLifeMax::Merge(const Reward& other) {
    return Absorb(*this, other, &RewardLifeMax::HPPercentBonus);
}

bool RewardLifeWeapon::Merge(const Reward& other) {
    return Absorb(*this, other, &RewardLifeWeapon::HealingAmount);
}

bool RewardWeapon::Merge(const Reward& other) {
    return Absorb(*this, other, &RewardWeapon::CardCount, &RewardWeapon::WeaponId);
}

bool RewardHero::Merge(const Reward& other) {
    return Absorb(*this, other, &RewardHero::CardCount, &RewardHero::HeroId);
}

bool RewardFreeCoins::Merge(const Reward& other) {
    return Absorb(*this, other, &RewardFreeCoins::CoinsAmount);
}

std::string RewardFreeCoins::ToString() const {
    return "+" + LootProfile{LootConfigs::LOOT_COIN, CoinsAmount}.ToString();
}

bool RewardList::Merge(const Reward& other) {
    const auto* list = other.As<RewardList>();
    // The pointers are copied, not the rewards, so both lists then share the same children.
    if (list) AddRange(list->Rewards);
    return list != nullptr;
}

const RewardConfig* RewardTable::PickReward() {
    if (!_picked) _picked = _candidates.Pick();
    return _picked;
}

std::shared_ptr<Reward> RewardTable::GetRedeemedReward() const {
    if (!_redeemed) Log::Warning("RewardTable.GetRedeemedReward() returns null. This should not be called.");
    return _redeemed;
}

}  // namespace pelrook
