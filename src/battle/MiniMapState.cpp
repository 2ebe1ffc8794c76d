#include "battle/MiniMapState.h"

#include <fmt/core.h>

#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {

bool MiniMapState::WalksOnAfterWin(const PlayerWorldManager& worlds) const {
    if (!HasCompletedMainQuest) return false;
    const int next = LastLevelPlayedIndex + 1;
    return LastLevelPlayedIndex == LastUnlockedLevelIndex || worlds.AreMainQuestsRewardsAvailable(WorldId, next) ||
           worlds.IsSecondaryQuestRewardsAvailable(WorldId, next);
}

int MiniMapState::SettledLevelIndex(const PlayerWorldManager& worlds) const {
    return !HasCompletedMainQuest || WalksOnAfterWin(worlds) ? NextLevelIndex : LastLevelPlayedIndex;
}

std::string MiniMapState::ToString() const {
    return fmt::format("[MiniMapState] HasCompletedMainQuest = {}, CanReceiveToken = {}, NextLevelIndex = {}",
                       HasCompletedMainQuest, CanReceiveToken, NextLevelIndex);
}

}  // namespace pelrook
