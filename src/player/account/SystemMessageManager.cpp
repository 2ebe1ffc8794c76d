/*
 * Narrows the message table down to the rows that still have something to tell or give this
 * player, and picks one of them.
 */
#include "player/account/SystemMessageManager.h"

namespace pelrook {

const SystemMessageConfig& SystemMessageManager::GetNextMessageConfig(const std::string& playerId) const {
    const auto waiting = _configs.Where([&](const SystemMessageConfig& row) {
        // A row without a player id is meant for everybody.
        const bool isForPlayer = row.PlayerId.empty() || row.PlayerId == playerId;
        // Loot without a text is content enough.
        const bool hasContent = !row.Message.empty() || !row.LootId.empty();
        return row.Enabled && isForPlayer && hasContent && !CollectionUtils::Contains(_profile.MessagesSeen, row.Id);
    });
    return waiting.empty() ? SystemMessageConfig::Invalid() : *waiting.back();
}

}  // namespace pelrook
