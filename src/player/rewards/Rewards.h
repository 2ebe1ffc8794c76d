// Rewards: everything the game grants, as plain values with no link to the player.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/utils/WeightedList.h"
#include "data/LootConfigs.h"
#include "data/RewardConfigs.h"

namespace pelrook {

// What the factory takes into account when it builds a reward. `{}` is the default context.
struct RewardContext {
    // The hero that a free heal is for.
    std::string HeroId;

    // The world whose new cards may be found.
    std::string LastUnlockedWorldId;

    // The weapon that a new-weapon row must give.
    std::string ForceWeaponId;

    // A new card counts 1, whatever the row's amount.
    bool NewCardOneXP = false;
};

class Reward {
public:
    float Percentage;
    bool IsCard;

    virtual ~Reward() = default;

    RewardType GetRewardType() const { return _type; }

    // Draws the chance. A chance of 0 means that none was set, and passes like 1.
    bool CheckOdds() const;

    // True when this reward has absorbed the other and now stands for both.
    virtual bool Merge(const Reward& /*other*/) { return false; }

    virtual std::string ToString() const;

    template <class Kind>
    Kind* As() {
        return dynamic_cast<Kind*>(this);
    }
    template <class Kind>
    const Kind* As() const {
        return dynamic_cast<const Kind*>(this);
    }

protected:
    explicit Reward(RewardType type, float chance = 1, bool isCard = false)
        : Percentage(chance), IsCard(isCard), _type(type) {}

private:
    RewardType _type;
};

using Rewards = std::vector<std::shared_ptr<Reward>>;

class RewardLoot : public Reward {
public:
    std::string LootId;
    int LootAmount;

    explicit RewardLoot(const LootProfile& loot, float chance = 1, bool isCard = false)
        : Reward(RewardType::loot, chance, isCard), LootId(loot.LootId), LootAmount(loot.Amount) {}

    bool Merge(const Reward& other) override;

    // "+1 500" and the loot's inline picture.
    std::string ToString() const override;
};

class RewardLife : public Reward {
public:
    int HealingAmount;

    RewardLife(int healingAmount, float chance) : Reward(RewardType::life, chance), HealingAmount(healingAmount) {}

    bool Merge(const Reward& other) override;
};

class RewardLifeMax : public Reward {
public:
    int HPPercentBonus;

    RewardLifeMax(int percentBonus, float chance) : Reward(RewardType::lifeMax, chance), HPPercentBonus(percentBonus) {}

    bool Merge(const Reward& other) override;
};

class RewardLifeWeapon : public Reward {
public:
    int HealingAmount;

    RewardLifeWeapon(int healingAmount, float chance)
        : Reward(RewardType::lifeWeapon, chance), HealingAmount(healingAmount) {}

    bool Merge(const Reward& other) override;
};

class RewardWeapon : public Reward {
public:
    std::string WeaponId;
    int CardCount;

    // Set by the fight when these were the weapon's first cards.
    bool HasUnlockedSomething = false;

    RewardWeapon(std::string weaponId, int cardCount, float chance)
        : Reward(RewardType::weapon, chance, true), WeaponId(std::move(weaponId)), CardCount(cardCount) {}

    bool Merge(const Reward& other) override;
};

class RewardHero : public Reward {
public:
    std::string HeroId;
    int CardCount;

    // Set by the fight when these were the hero's first cards.
    bool HasUnlockedSomething = false;

    RewardHero(std::string heroId, int cardCount, float chance)
        : Reward(RewardType::hero, chance, true), HeroId(std::move(heroId)), CardCount(cardCount) {}

    bool Merge(const Reward& other) override;
};

class RewardBoost : public Reward {
public:
    std::string BoostId;

    // The slot that it fills.
    int BoostIndex;

    RewardBoost(std::string boostId, int boostIndex, float chance)
        : Reward(RewardType::boost, chance), BoostId(std::move(boostId)), BoostIndex(boostIndex) {}

    std::string ToString() const override { return BoostId; }
};

class RewardFreeCoins : public Reward {
public:
    int CoinsAmount;

    RewardFreeCoins(RewardType type, int coinsAmount) : Reward(type), CoinsAmount(coinsAmount) {}

    bool Merge(const Reward& other) override;
    std::string ToString() const override;
};

class RewardFreeHeroHeal : public Reward {
public:
    std::string HeroId;

    explicit RewardFreeHeroHeal(std::string heroId) : Reward(RewardType::freeHeroHeal), HeroId(std::move(heroId)) {}

    bool Merge(const Reward&) override { return true; }
};

class RewardFreeHeroRevive : public Reward {
public:
    RewardFreeHeroRevive() : Reward(RewardType::freeHeroRevive) {}

    bool Merge(const Reward&) override { return true; }
};

// All of its children.
class RewardList : public Reward {
public:
    pelrook::Rewards Rewards;

    explicit RewardList(pelrook::Rewards rewards = {}) : Reward(RewardType::list), Rewards(std::move(rewards)) {}

    void Add(std::shared_ptr<Reward> reward) { Rewards.push_back(std::move(reward)); }
    void AddRange(pelrook::Rewards rewards) { Rewards.insert(Rewards.end(), rewards.begin(), rewards.end()); }

    bool Merge(const Reward& other) override;
};

// One of several rows, drawn by weight when it is redeemed.
class RewardTable : public Reward {
public:
    RewardContext Context;

    RewardTable(WeightedList<const RewardConfig*> candidates, float chance, RewardContext context)
        : Reward(RewardType::table, chance), Context(std::move(context)), _candidates(std::move(candidates)) {}

    // Draws once and keeps the answer; null when there are no candidates.
    const RewardConfig* PickReward();

    // Null, with a warning, until the table has been redeemed.
    std::shared_ptr<Reward> GetRedeemedReward() const;
    void SetRedeemedReward(std::shared_ptr<Reward> reward) { _redeemed = std::move(reward); }

private:
    WeightedList<const RewardConfig*> _candidates;
    const RewardConfig* _picked = nullptr;
    std::shared_ptr<Reward> _redeemed;
};

}  // namespace pelrook
