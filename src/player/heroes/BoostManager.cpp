/*
 * Fills, empties and marks the boost slots, answering an index out of range with a warning. The
 * equipped mark is kept apart from the content: it blocks a replacement, and since consuming a
 * boost leaves it set, the slot takes a new boost only after Unequip.
 */
#include "player/heroes/BoostManager.h"

#include "engine/core/Log.h"

namespace pelrook {
namespace {

bool IsSlot(int index) {
    return index >= 0 && index < BoostProfile::BoostInventoryMax;
}

}  // namespace

void BoostManager::AddBoost(int slotIndex, const std::string& boostId) {
    if (!IsSlot(slotIndex)) return Log::Warning("Invalid boost index");
    if (_equipped[slotIndex]) return Log::Warning("AddBoost failed. Trying to replace an equipped boost");
    _slots[slotIndex] = boostId;
    Events.BoostAddedEvent.Raise(boostId, slotIndex);
}

void BoostManager::ConsumeBoost(int slotIndex) {
    if (!IsSlot(slotIndex)) return Log::Warning("Invalid boost index");
    if (_slots[slotIndex].empty()) return Log::Warning("Player is consuming an invalid boost at index {}", slotIndex);
    // The slot is emptied before the listeners run, so they find it free while they still receive
    // the old id.
    Events.BoostConsumedEvent.Raise(std::exchange(_slots[slotIndex], {}), slotIndex);
}

// Does not look at the content, so an empty slot can be marked too.
void BoostManager::Equip(int slotIndex) {
    if (!IsSlot(slotIndex)) return Log::Warning("Can't equip boost. Invalid index = {}", slotIndex);
    _equipped[slotIndex] = true;
}

void BoostManager::Unequip(int slotIndex) {
    if (!IsSlot(slotIndex)) return Log::Warning("Can't un-equip boost. Invalid index = {}", slotIndex);
    _equipped[slotIndex] = false;
}

int BoostManager::GetEquippedSlotIndex(const std::string& boostId) const {
    for (int slot = 0; IsSlot(slot); ++slot) {
        if (_equipped[slot] && _slots[slot] == boostId) return slot;
    }
    return -1;
}

}  // namespace pelrook
