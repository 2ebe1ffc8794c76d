/*
 * Holds the one record of an ended level in static storage, bound to the life of a keeper, and
 * works out from a record where the hero ends on the map. KeepWith must come first: without a
 * living keeper Pending gives null, even after SetPending.
 */
#include "battle/MiniMapState.h"

#include <fmt/core.h>

#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

struct PendingRecord {
    Ref<const Tracked> Keeper;
    std::shared_ptr<const MiniMapState> State;
};

PendingRecord& Record() {
    static PendingRecord record;
    return record;
}

}  // namespace

void MiniMapState::KeepWith(const Tracked& keeper) {
    // Replaces the whole record, so a state left under an earlier keeper goes too.
    Record() = {.Keeper = &keeper, .State = nullptr};
}

std::shared_ptr<const MiniMapState> MiniMapState::Pending() {
    return Record().Keeper ? Record().State : nullptr;
}

void MiniMapState::SetPending(MiniMapState state) {
    Record().State = std::make_shared<const MiniMapState>(std::move(state));
}

void MiniMapState::ClearPending() {
    Record().State = nullptr;
}

bool MiniMapState::WalksOnAfterWin(const PlayerWorldManager& worlds) const {
    if (!HasCompletedMainQuest) return false;
    const int next = LastLevelPlayedIndex + 1;
    return LastLevelPlayedIndex == LastUnlockedLevelIndex || worlds.AreMainQuestsRewardsAvailable(WorldId, next) ||
           worlds.IsSecondaryQuestRewardsAvailable(WorldId, next);
}

int MiniMapState::SettledLevelIndex(const PlayerWorldManager& worlds) const {
    // With stage 3 played and stage 5 the old frontier, a win stays on 3 unless stage 4 still
    // pays. Without the main quest it is NextLevelIndex.
    return !HasCompletedMainQuest || WalksOnAfterWin(worlds) ? NextLevelIndex : LastLevelPlayedIndex;
}

std::string MiniMapState::ToString() const {
    return fmt::format("[MiniMapState] HasCompletedMainQuest = {}, CanReceiveToken = {}, NextLevelIndex = {}",
                       HasCompletedMainQuest, CanReceiveToken, NextLevelIndex);
}

}  // namespace pelrook
