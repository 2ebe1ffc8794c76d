/*
 * Stores the following place before handing out the current tip, so the next call moves on whether
 * or not this tip was ever shown.
 */
#include "ui/meta/boot/GameTipsManager.h"

#include <algorithm>

#include "data/GameConstant.h"
#include "engine/platform/Preferences.h"

namespace pelrook {

PELROOK_COMPONENT(GameTipsManager);

std::string GameTipsManager::GetNextGenericTip() const {
    const auto& tips = GameConstant::GameTips;
    const int count = static_cast<int>(tips.size());
    if (count == 0) return "";
    const int index = std::min(Preferences::GetInt(PlayerPrefTipsKey), count);
    // From the last of five tips, (4 + 1) % 5 stores 0 and the round starts over.
    Preferences::SetInt(PlayerPrefTipsKey, (index + 1) % count);
    return tips[std::clamp(index, 0, count - 1)];
}

}  // namespace pelrook
