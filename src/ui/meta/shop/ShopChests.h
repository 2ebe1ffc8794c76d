// The shop's chests as the boxes and the details popup show them.
#pragma once

#include <string>

namespace pelrook {

class ChestData;
class Player;

namespace ShopChests {

// The picture's id: that of the chest's row, or for the daily chest that of the chest that the daily cycle gives next.
std::string GetChestSpriteName(const ChestData& chest, const Player& player);

// "World 2" for the last world that the player unlocked; empty when it has no row.
std::string LastUnlockedWorldTitle(const Player& player);

// "FREE" for nothing, else the amount in plain digits with the currency's picture.
std::string PriceText(const std::string& lootId, int amount);

}  // namespace ShopChests
}  // namespace pelrook
