/*
 * Logs at most one warning for a checkpoint request, testing for level index 0 before looking for
 * a flag, and neither spends nor stores anything.
 */
#include "player/worlds/PlayerLevelCheckpointManager.h"

#include "engine/core/Log.h"

namespace pelrook {

void PlayerLevelCheckpointManager::SetCheckpoint(const std::string& /*worldId*/, int levelIndex) const {
    if (levelIndex == 0) {
        Log::Warning("SetCheckpoint() failed. It doesn't make sense to set a checkpoint at level index 0!");
    } else if (!HasCheckpointAvailable()) {
        Log::Warning("SetCheckpoint() failed. Player doesn't have any in inventory");
    }
}

}  // namespace pelrook
