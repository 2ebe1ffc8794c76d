// Stage checkpoints, a feature that is switched off: the player may hold the flags, but none is ever planted.
#pragma once

#include "player/wallet/PlayerLootManager.h"

namespace pelrook {

class PlayerLevelCheckpointManager : public Tracked {
public:
    static constexpr int FlagRubyCost = 15;

    Event<const std::string& /*worldId*/, int /*levelIndex*/> CheckpointRemovedEvent;
    Event<const std::string& /*worldId*/> HideCheckpointOfferedEvent;

    explicit PlayerLevelCheckpointManager(PlayerLootManager& wallet) : _wallet(wallet) {}

    int GetCheckpointLevelIndex(const std::string& /*worldId*/) const { return 0; }
    bool HasCheckpointSet(const std::string& /*worldId*/) const { return false; }

    const LootData& GetInventory() const { return _wallet.GetLoot(LootConfigs::LOOT_CHECKPOINT); }
    bool HasCheckpointAvailable() const { return GetInventory().Amount() > 0; }
    bool IsCheckpointInventoryMax() const { return GetInventory().IsMaxed(); }

    // Only warns of a request that could not have been met.
    void SetCheckpoint(const std::string& worldId, int levelIndex) const;

private:
    PlayerLootManager& _wallet;
};

}  // namespace pelrook
