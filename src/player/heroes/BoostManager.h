// The three slots of one-shot fight bonuses. The slots are saved; whether each is equipped is not.
#pragma once

#include "engine/core/Event.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {

class Reward;

struct BoostEvents {
    Event<const std::string& /*boostId*/, int /*slotIndex*/> BoostAddedEvent;
    Event<const std::string& /*boostId*/, int /*slotIndex*/> BoostConsumedEvent;
};

class BoostManager : public Tracked {
public:
    BoostEvents Events;

    explicit BoostManager(BoostProfile& profile) : _slots(profile.BoostsInventory) {}

    static std::string GetUIImagePath(const std::string& boostId) { return "UI/UI_" + boostId; }

    // An empty id is an empty slot.
    std::vector<std::string> GetBoosts() const { return {_slots.begin(), _slots.end()}; }

    // Replaces what the slot holds, unless it is equipped.
    void AddBoost(int slotIndex, const std::string& boostId);

    // Both leave the slots marked as equipped; the boost bar takes the marks off.
    void ConsumeBoost(int slotIndex);
    void ResetAllBoost() { _slots = {}; }

    void Equip(int slotIndex);
    void Unequip(int slotIndex);

    // -1 when no equipped slot holds the boost.
    int GetEquippedSlotIndex(const std::string& boostId) const;

    // Hitting a monster never drops a boost.
    std::shared_ptr<Reward> GetMonsterHitDropReward() const { return nullptr; }

private:
    std::array<std::string, BoostProfile::BoostInventoryMax>& _slots;
    std::array<bool, BoostProfile::BoostInventoryMax> _equipped{};
};

}  // namespace pelrook
