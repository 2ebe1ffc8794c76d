#include "battle/MiniMapState.h"

#include <fmt/core.h>

namespace pelrook {

std::string MiniMapState::ToString() const {
    return fmt::format("[MiniMapState] HasCompletedMainQuest = {}, CanReceiveToken = {}, NextLevelIndex = {}",
                       HasCompletedMainQuest, CanReceiveToken, NextLevelIndex);
}

}  // namespace pelrook
