/*
 * Keeps the balances in the wallet profile and passes each change through LootHelper::Add,
 * followed by LootUpdatedEvent. Adding is clipped to the capacity that the reason allows, and
 * spending to what is there. GetLoot builds a view of a loot on first use and keeps it for later
 * calls.
 */
#include "player/wallet/PlayerLootManager.h"

#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "player/account/PlayerStatsManager.h"
#include "player/rewards/Rewards.h"

namespace pelrook {
namespace {

// No product sells more than the wallet can hold, and nothing fills it further.
bool IsImplausible(const LootConfig* config, int amount) {
    // Coins and rubies alone are judged; another loot, or one without a config, is never
    // implausible.
    const bool isMoney = config && (config->Id == LootConfigs::LOOT_COIN || config->Id == LootConfigs::LOOT_RUBY);
    return isMoney && amount > std::max(config->MaxCapacity, config->MaxCapacityHard);
}

}  // namespace

std::string LootData::ToString() const {
    if (Amount() <= 0) return fmt::format("<color=red>{}</color>/{}", Amount(), AmountMax());
    if (Amount() > AmountMax()) return fmt::format("<color=#3ACF03>{}</color>/{}", Amount(), AmountMax());
    return fmt::format("{}/{}", Amount(), AmountMax());
}

LootProfile& LootHelper::Add(LootProfiles& profiles, const std::string& lootId, int lootAmount) {
    // Creates the entry if it is missing, which is why callers may add 0 just to have one.
    LootProfile& entry = profiles.Loots[lootId];
    entry.LootId = lootId;
    Increase(entry.Amount, lootAmount);
    return entry;
}

PlayerLootManager::PlayerLootManager(LootProfiles& wallet, const LootConfigs& configs, PlayerStatsManager& stats)
    : _wallet(wallet), _configs(configs), _stats(stats) {
    const LootConfig* checkpoint = configs.Get(LootConfigs::LOOT_CHECKPOINT);
    const LootProfile startingBalances[] = {
        {LootConfigs::LOOT_RUBY, GameConstant::InitialRubiesAmount},
        {LootConfigs::LOOT_COIN, GameConstant::InitialCoinsAmount},
        {LootConfigs::LOOT_CHECKPOINT, checkpoint ? checkpoint->MaxCapacity : 0},
        {LootConfigs::LOOT_KEY, GameConstant::MaxKeyAmount},
    };
    for (const LootProfile& loot : startingBalances) {
        // Tests for the entry, not for its amount, so a balance spent down to 0 is not filled
        // again at the next launch. It has to run before GetLoot is asked for these loots, since
        // that creates an entry of 0.
        if (!wallet.Loots.Find(loot.LootId)) Add(loot, TransactionReason::generic);
    }
}

const LootData& PlayerLootManager::GetLoot(const std::string& lootId) {
    if (const auto found = _views.find(lootId); found != _views.end()) return found->second;
    const LootConfig* config = _configs.Get(lootId);
    if (!config) Log::Warning("Can't find loot config for {}", lootId);
    // An unknown loot gets a view too, with a null config, so its warning is logged only the first
    // time.
    return _views.try_emplace(lootId, config, LootHelper::Add(_wallet, lootId, 0)).first->second;
}

int PlayerLootManager::GetCapacity(const std::string& lootId, TransactionReason reason) const {
    const LootConfig* config = _configs.Get(lootId);
    if (!config) return INT_MAX;
    const bool mayOverfill = reason == TransactionReason::iap || reason == TransactionReason::remoteReward;
    // With a MaxCapacity of 100 and a MaxCapacityHard of 500, a purchase or a remote reward may
    // fill up to 500 and other reasons up to 100. A hard limit of 0 counts as none.
    return mayOverfill && config->MaxCapacityHard > 0 ? config->MaxCapacityHard : config->MaxCapacity;
}

void PlayerLootManager::Add(const std::string& lootId, int amountToAdd, TransactionReason reason) {
    const int balance = GetLoot(lootId).Amount();
    // Looks at the amount asked for, before it is clipped, and at the balance already held. The
    // event only reports; the loot is still added.
    if (IsImplausible(_configs.Get(lootId), std::max(balance, amountToAdd)))
        Events.ImplausibleAmountEvent.Raise(lootId);

    // A balance of 120 over a capacity of 100 leaves room for 0 and not -20, which would take loot
    // away. The subtraction is done in 64 bits because the capacity may be INT_MAX.
    const int room = std::max(0, Saturated(int64_t{GetCapacity(lootId, reason)} - balance));
    const int credited = std::min(amountToAdd, room);
    // The statistics get what was really credited: adding 25 to 90 with a capacity of 100 counts
    // 10.
    _stats.AddLoot(lootId, credited);
    Events.LootUpdatedEvent.Raise(LootHelper::Add(_wallet, lootId, credited), credited, reason);
}

void PlayerLootManager::Add(const RewardLoot& reward, TransactionReason reason) {
    Add(reward.LootId, reward.LootAmount, reason);
}

bool PlayerLootManager::TryExpense(const std::string& lootId, int amount, TransactionReason reason) {
    // Needed for a refusal, since Expense by itself takes whatever is there.
    if (!CanAfford(lootId, amount)) return false;
    Expense(lootId, amount, reason);
    return true;
}

void PlayerLootManager::Expense(const std::string& lootId, int amount, TransactionReason reason) {
    // Spending 50 from a balance of 30 takes 30, so the balance stops at 0.
    const int taken = std::min(amount, GetLoot(lootId).Amount());
    Events.LootUpdatedEvent.Raise(LootHelper::Add(_wallet, lootId, -taken), -amount, reason);
}

}  // namespace pelrook
