/*
 * Hands out rewards by finding the kind of each one and passing its contents to the manager in
 * charge, such as the wallet, the weapons or the worlds. Lists and tables lead back into Redeem
 * until plain rewards are reached. A table draws its result only when it is redeemed, and keeps it
 * to be read afterwards. RedeemRows builds rewards from row ids and sends them the same way.
 */
#include "player/rewards/PlayerRewardManager.h"

#include "common/events/AppEvents.h"
#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/heroes/BoostManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

constexpr int FreeHealHP = 50;

}  // namespace

void PlayerRewardManager::Redeem(const std::shared_ptr<Reward>& reward, TransactionReason reason) {
    PlayerHeroManager& heroes = _player.HeroManager();
    if (!reward) {
        Log::Warning("Redeem reward failed. The reward is NULL");
    } else if (const auto* list = reward->As<RewardList>()) {
        for (const auto& child : list->Rewards) Redeem(child, reason);
    } else if (auto* table = reward->As<RewardTable>()) {
        RedeemTable(*table, reason);
    } else if (const auto* loot = reward->As<RewardLoot>()) {
        // King Tokens are kept by the world manager, not by the wallet.
        if (loot->LootId == LootConfigs::LOOT_KING_TOKEN)
            return _player.WorldManager().AddKingToken(loot->LootAmount, reason);
        _player.LootManager().Add(*loot, reason);
    } else if (const auto* boost = reward->As<RewardBoost>()) {
        _player.GetBoostManager().AddBoost(boost->BoostIndex, boost->BoostId);
    } else if (const auto* weapon = reward->As<RewardWeapon>()) {
        // A card of a weapon that the tables no longer hold is lost without a word.
        PlayerWeaponManager& weapons = _player.WeaponManager();
        if (weapons.GetWeaponConfig(weapon->WeaponId)) weapons.AddXP(weapon->WeaponId, weapon->CardCount);
    } else if (const auto* hero = reward->As<RewardHero>()) {
        heroes.AddXP(hero->HeroId, hero->CardCount);
    } else if (const auto* coins = reward->As<RewardFreeCoins>()) {
        _player.LootManager().Add(LootConfigs::LOOT_COIN, coins->CoinsAmount, reason);
    } else if (const auto* heal = reward->As<RewardFreeHeroHeal>()) {
        // A heal for nobody costs none of the allowance.
        if (heroes.GetHeroConfig(heal->HeroId)) heroes.OnFreeHeal();
        heroes.Heal(heal->HeroId, FreeHealHP);
    } else if (reward->As<RewardFreeHeroRevive>()) {
        // Only announced here; the revival itself is left to the event's listeners.
        _player.GetAppEvents().FreeReviveTriggeredEvent.Raise();
    } else {
        Log::Warning("Reward type not handled: {}", ToString(reward->GetRewardType()));
    }
}

std::vector<std::shared_ptr<Reward>> PlayerRewardManager::RedeemRows(const std::vector<std::string>& rewardIds,
                                                                     TransactionReason reason) {
    // Read once, so all rows are built for the same world even if granting one of them unlocks
    // another.
    const RewardContext context{.LastUnlockedWorldId = _player.WorldManager().LastUnlockedWorldId()};
    std::vector<std::shared_ptr<Reward>> given;
    for (const std::string& rewardId : rewardIds) {
        // Built only after the row before it was granted, because the factory looks at the weapons
        // and heroes that the player has by then.
        std::shared_ptr<Reward> reward = _player.GetRewardFactory().Create(rewardId, context);
        if (!reward) continue;
        Redeem(reward, reason);
        given.push_back(std::move(reward));
    }
    return given;
}

void PlayerRewardManager::RedeemTable(RewardTable& table, TransactionReason reason) {
    const RewardConfig* row = table.PickReward();
    // The drawn row is built with the context that the table was built with. It may be a table
    // again, which draws in its turn inside Redeem. With no row drawn, the stored result is null
    // and Redeem logs it.
    const std::shared_ptr<Reward> result = row ? _player.GetRewardFactory().Create(row->Id, table.Context) : nullptr;
    table.SetRedeemedReward(result);
    Redeem(result, reason);
}

}  // namespace pelrook
