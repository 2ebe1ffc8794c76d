/*
 * Builds the rich text tags for inline pictures, looking up a loot's picture by its id.
 */
#include "common/utils/InlineSprites.h"

#include <fmt/core.h>

#include <utility>

namespace pelrook::InlineSprites {

std::string GetInlineSprite(int index) {
    return fmt::format("<sprite={}>", index);
}

std::string GetLootInlineSprite(std::string_view lootId) {
    static constexpr std::pair<std::string_view, int> LootSprites[] = {
        {"lootCoin", Coin}, {"lootLife", Heart},          {"lootRuby", Ruby},
        {"lootKey", Key},   {"lootKingToken", KingToken}, {"lootCheckpoint", LootCheckpoint},
    };
    // The match is exact and case-sensitive: "lootRuby" gives "<sprite=3>", while "lootruby" gives
    // an empty text.
    for (const auto& [id, index] : LootSprites) {
        if (id == lootId) return GetInlineSprite(index);
    }
    return "";
}

}  // namespace pelrook::InlineSprites
