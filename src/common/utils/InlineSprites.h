// The pictures that can stand inside a rich text, and the tags that show them.
#pragma once

#include <string>
#include <string_view>

namespace pelrook::InlineSprites {

inline constexpr int KingToken = 0;
inline constexpr int Heart = 1;
inline constexpr int Coin = 2;
inline constexpr int Ruby = 3;
inline constexpr int XP = 4;
inline constexpr int Key = 5;
inline constexpr int Video = 6;
inline constexpr int HeartWeapon = 7;
inline constexpr int MonsterAttack = 8;
inline constexpr int WeaponAttack = 9;
inline constexpr int HeartInGame = 10;
inline constexpr int LootCheckpoint = 11;

inline constexpr const char* Checkpoint = "<sprite=11>";

std::string GetInlineSprite(int index);

// Empty for a loot that has no inline picture.
std::string GetLootInlineSprite(std::string_view lootId);

}  // namespace pelrook::InlineSprites
