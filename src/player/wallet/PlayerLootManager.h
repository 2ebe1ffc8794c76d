// The wallet: the balance of every kind of loot, and the only place where one changes.
#pragma once

#include <map>

#include "engine/core/Event.h"
#include "player/profile/PlayerProfile.h"
#include "player/wallet/TransactionReason.h"

namespace pelrook {

class PlayerStatsManager;
class RewardLoot;

struct LootEvents {
    // The entry with its new balance, and the change.
    Event<const LootProfile&, int, TransactionReason> LootUpdatedEvent;

    // A credit or a balance of coins or rubies that honest play cannot reach. The credit goes ahead.
    Event<const std::string& /*lootId*/> ImplausibleAmountEvent;
};

// A live view of one balance.
class LootData {
public:
    LootData(const LootConfig* config, const LootProfile& profile) : _config(config), _profile(profile) {}

    const std::string& Id() const { return _profile.LootId; }
    const std::string& Title() const { return _config ? _config->Title : Id(); }
    int Amount() const { return _profile.Amount; }
    int AmountMax() const { return _config ? _config->MaxCapacity : INT_MAX; }
    bool IsMaxed() const { return Amount() >= AmountMax(); }

    // "3/12" as rich text: red when there is none, green when there is more than fits.
    std::string ToString() const;

private:
    const LootConfig* _config;
    const LootProfile& _profile;
};

namespace LootHelper {

// Adds to the entry, making it first if need be; no cap and no event.
LootProfile& Add(LootProfiles& profiles, const std::string& lootId, int lootAmount);

}  // namespace LootHelper

class PlayerLootManager : public Tracked {
public:
    LootEvents Events;

    PlayerLootManager(LootProfiles& wallet, const LootConfigs& configs, PlayerStatsManager& stats);

    const LootData& GetLoot(const std::string& lootId);
    bool CanAfford(const std::string& lootId, int amount) { return GetLoot(lootId).Amount() >= amount; }
    bool IsInventoryMaxed(const std::string& lootId) { return GetLoot(lootId).IsMaxed(); }

    // What does not fit is dropped. A negative amount is taken as given, even below zero.
    void Add(const std::string& lootId, int amountToAdd, TransactionReason reason);
    void Add(const RewardLoot& reward, TransactionReason reason);
    void Add(const LootProfile& loot, TransactionReason reason) { Add(loot.LootId, loot.Amount, reason); }

    // Changes nothing unless the balance covers the amount.
    bool TryExpense(const std::string& lootId, int amount, TransactionReason reason);

    // Stops at zero, but announces the amount that was asked for.
    void Expense(const std::string& lootId, int amount, TransactionReason reason);

private:
    int GetCapacity(const std::string& lootId, TransactionReason reason) const;

    LootProfiles& _wallet;
    const LootConfigs& _configs;
    PlayerStatsManager& _stats;
    std::map<std::string, LootData> _views;
};

}  // namespace pelrook
