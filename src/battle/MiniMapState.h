// What the world map must know of the level that has just ended or been abandoned.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace pelrook {

class PlayerWorldManager;

struct MiniMapState {
    std::string WorldId;
    bool HasCompletedMainQuest = false;
    bool HasCompletedSecondaryQuest = false;

    // Also true after any play of a world's first stage.
    bool IsHeroDead = false;

    bool CanReceiveToken = false;

    // The King Tokens of the secondary quest, of the main quests, and those picked up.
    int KingQuestTokenReceived = 0;
    int BonusKingTokenReceived = 0;
    int LootKingTokenReceived = 0;

    int LastLevelPlayedIndex = 0;

    // The frontier before the result was applied.
    int LastUnlockedLevelIndex = 0;

    // The stage on which the hero's figure ends.
    int NextLevelIndex = 0;
    bool IsWorldNewlyCompleted = false;

    // The track of King Token chests before the level paid.
    int KingTokenAmount = 0;
    int KingTokenChestIndex = 0;

    // The record that the map has yet to play, or null. It outlasts a scene, but not its keeper, the App: a new keeper
    // starts with none.
    static void KeepWith(const Tracked& keeper);
    static std::shared_ptr<const MiniMapState> Pending();
    static void SetPending(MiniMapState state);
    static void ClearPending();

    // After a win, with the result applied: the map walks the hero on to NextLevelIndex when the frontier was won or
    // that stage still pays.
    bool WalksOnAfterWin(const PlayerWorldManager& worlds) const;

    // The stage on which the map's replay leaves the hero, with the result applied: NextLevelIndex, unless a win leaves
    // the hero on the stage played. The record lives in memory only, so the level's close and the abandon select this
    // stage at once, and a game that ends before the replay starts where the replay would have left it.
    int SettledLevelIndex(const PlayerWorldManager& worlds) const;

    std::string ToString() const;
};

}  // namespace pelrook
