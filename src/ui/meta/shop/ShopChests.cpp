/*
 * Turns chest, world and price data into the sprite ids and texts of the shop, reading the
 * player's state without changing it and falling back to a displayable value where a config row is
 * missing.
 */
#include "ui/meta/shop/ShopChests.h"

#include "common/utils/InlineSprites.h"
#include "data/GameConfigs.h"
#include "player/Player.h"
#include "player/timed/PlayerChestManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook::ShopChests {

std::string GetChestSpriteName(const ChestData& chest, const Player& player) {
    if (chest.Config.Id != ChestConfigs::CHEST_DAILY_FREE) return chest.Config.AssetId();
    // An empty cycle shows the daily chest itself.
    const std::vector<std::string>& cycle = player.Configs().App.GetChestCycleIds();
    if (cycle.empty()) return chest.Config.AssetId();
    // The remainder wraps the daily index around the cycle: index 7 in a cycle of three picks
    // entry 1. It relies on the check above, since a remainder by zero is undefined.
    const size_t index = static_cast<size_t>(player.ChestManager().GetDailyChestIndex()) % cycle.size();
    const ChestConfig* next = player.Configs().Chests.Get(cycle[index]);
    return next ? next->AssetId() : chest.Config.AssetId();
}

std::string LastUnlockedWorldTitle(const Player& player) {
    const WorldConfig* world = player.WorldManager().GetWorldConfig(player.WorldManager().LastUnlockedWorldId());
    return world ? world->TitleWithIndex() : "";
}

std::string PriceText(const std::string& lootId, int amount) {
    if (amount <= 0) return "FREE";
    return std::to_string(amount) + InlineSprites::GetLootInlineSprite(lootId);
}

}  // namespace pelrook::ShopChests
