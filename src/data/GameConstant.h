// The game-wide constants: tags, drawing orders, colours, balance numbers and fixed lists.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace pelrook::GameConstant {

// ---- Tags, layers and sorting orders

inline constexpr const char* Tag_Hero = "Hero";
inline constexpr const char* Tag_Monster = "Monster";
inline constexpr const char* Tag_NPC = "NPC";
inline constexpr const char* Tag_MapObject = "MapObject";
inline constexpr const char* Tag_GameTouchZone = "GameTouchZone";
inline constexpr const char* Tag_SpecialPowerButton = "SpecialPowerButton";
inline constexpr const char* Tag_HeroWeapon = "HeroWeapon";
inline constexpr const char* Tag_LootLife = "LootLife";
inline constexpr const char* Tag_LootCoinsTarget = "LootCoinsTarget";
inline constexpr const char* Tag_LootCoinsTargetInGame = "LootCoinsTargetInGame";
inline constexpr const char* Tag_LootCoinsBar = "LootCoinsBar";
inline constexpr const char* Tag_LootCoinsInGameBar = "LootCoinsInGameBar";
inline constexpr const char* Tag_LootRubiesBar = "LootRubyBar";
inline constexpr const char* Tag_LootRubiesInGameBar = "LootRubyInGameBar";
inline constexpr const char* Tag_LootRubiesTarget = "LootRubiesTarget";
inline constexpr const char* Tag_LootRubiesTargetInGame = "LootRubyTargetInGame";
inline constexpr const char* Tag_LootKingTokenTargetInGame = "LootKingTokenTargetInGame";
inline constexpr const char* Tag_LootKingTokenInGameBar = "LootKingTokenInGameBar";
inline constexpr const char* Tag_GameIntroBox = "GameIntroBox";
inline constexpr const char* Tag_MainAppCanvas = "MainAppCanvas";

inline constexpr int Layer_UI = 5;
inline constexpr int Layer_Weapon = 8;
inline constexpr int Layer_Hero = 9;
inline constexpr int Layer_Monster = 10;

inline constexpr int SortingLayer_FloatingText = 200;
inline constexpr int SortingLayer_InventoryHUD = 200;
inline constexpr int SortingLayer_RewardController = 205;
inline constexpr int SortingLayer_RewardMenu = 210;
inline constexpr int SortingLayer_Tutorial = 220;
inline constexpr int SortingLayer_RewardSpawned = 230;

// ---- Font materials and colours

inline constexpr const char* Font_Button = "FiraSansExtraCondensed-ExtraBold SDF - Button";
inline constexpr const char* Font_Negative = "FiraSansExtraCondensed-ExtraBold SDF - Negative";

constexpr Color Rgb(int hex) {
    return {static_cast<float>(hex >> 16) / 255.0f, static_cast<float>(hex >> 8 & 255) / 255.0f,
            static_cast<float>(hex & 255) / 255.0f, 1};
}

// The two ends of each rarity's gradient, which also stand for the short, medium and long weapon ranges.
inline constexpr Color RarityCommon1 = Rgb(0x7389df);
inline constexpr Color RarityCommon2 = Rgb(0x7dd4df);
inline constexpr Color RarityRare1 = Rgb(0xde742d);
inline constexpr Color RarityRare2 = Rgb(0xf7c740);
inline constexpr Color RarityEpic1 = Rgb(0xdf325c);
inline constexpr Color RarityEpic2 = Rgb(0xf0875a);

inline constexpr Color ColorTextLootDefault = Rgb(0xb44b19);
inline constexpr Color ColorTextLootRuby = Rgb(0xd5203f);
inline constexpr Color ColorTextLootCoins = Rgb(0xe48c45);
inline constexpr Color ColorTextLootKT = Rgb(0x43b4fe);
inline constexpr Color ColorTextLootKTDisabled = Rgb(0x9c9c9c);
inline constexpr Color ColorTextRarityCommon = Rgb(0x7389df);
inline constexpr Color ColorTextRarityRare = Rgb(0xde742d);
inline constexpr Color ColorTextRarityEpic = Rgb(0xdf325c);

// ---- Stages

inline constexpr int TurnsCount = 15;
inline constexpr float MonsterBoost = 0.1f;
inline constexpr int MainQuestKingToken = 5;
inline constexpr int MainQuestBossKingToken = 50;

inline constexpr float GameOverContinueDuration = 10.0f;
inline constexpr float GameOverContinueHealPercent = 0.5f;
inline constexpr int GameOverContinueCountMax = 3;

// The continue offer has rising prices of its own and does not read this one.
inline constexpr int GameOverContinueRubyCostAmount = 10;

// ---- Weapons, combos and drops

inline constexpr float WeaponLevelUpAttackBonus = 0.13f;
inline constexpr float WeaponLevelUpHPBonus = 0.15f;
inline constexpr float ComboBonusDamage = 1.0f;
inline constexpr int ComboBonusMax = 10;
inline constexpr int ComboProtectionDefaultNeeds = 2;

inline constexpr int RewardDropMinCombo = 2;
inline constexpr float RewardDropKingTokenChances = 0.1f;
inline constexpr float RewardDropRubiesChances = 0.15f;
inline constexpr int RewardDropHPIncrement = 5;
inline constexpr float LootDropDeadBonus = 0.0f;
inline constexpr float LootDropHit1Chances = 0.1f;
inline constexpr float LootDropHit2Chances = 0.25f;
inline constexpr float ChestSpawnChances = 0.0f;

// The rubies and King Tokens that a combo drops, by its size from 2 to 10.
extern const std::map<int, int> CombosRubyDrop;
extern const std::map<int, int> CombosKTDrop;

// The banner's word, from the smallest combo up.
extern const std::vector<std::string> ComboNames;

// ---- Monsters and the board

inline constexpr int MonsterSimultaneousAttackMax = 2;
inline constexpr int BabySeashellSimultaneousSpawningMax = 1;
inline constexpr int DragonBreathLength = 3;
inline constexpr int KingPhantomBreathLength = 5;
inline constexpr float SalamanderMissRate01 = 0.17f;
inline constexpr float SalamanderSecondAttackDamageReduction01 = 0.25f;
inline constexpr float ProjectileVisibilityDurationDefault = 0.2f;
inline constexpr float ProjectileVisibilityDurationStrawberry = 0.35f;
inline constexpr float MapMinZOffset = 3.0f;

// The coordinate of a character that has nowhere to go.
inline constexpr float InvalidPosition = 1000.0f;

// ---- Between fights

inline constexpr int InitialRubiesAmount = 100;
inline constexpr int InitialCoinsAmount = 0;
inline constexpr int MaxKeyAmount = 12;
inline constexpr int ChestInventoryMax = 3;

inline constexpr float AutoHealingIntervalMinutes = 60.0f;
inline constexpr int AutoHealingIntervalHP = 5;
inline constexpr int IdleRewardWaitTimeMinMinutes = 2;
inline constexpr int IdleRewardWaitTimeMaxMinutes = 720;
inline constexpr float LimitLevelQuestsRewardsCooldownDurationHours = 12.0f;

inline constexpr bool AllowHealingVideo = true;
inline constexpr int FreeAdsHealingCount = 3;
inline constexpr float VideoAds_HeroHealingChances = 0.25f;
inline constexpr float VideoAds_HeroReviveChances = 0.25f;

// The fights to play before the ad chest and the idle chest appear.
inline constexpr int ShowShopVictoryCountNeeded = 2;

// The ad chests to open for an extra one.
inline constexpr int ChestAdsFreeChestViewCountNeeded = 20;

// Defaults that the App sheet may replace: read these lists through AppConfigs.
extern const std::vector<std::string> KTChestTimeline;
extern const std::vector<int> KTChestCost;
extern const std::vector<int> KTVictoryRewards;

extern const std::vector<std::string> GameTips;

// The game's page in the store, from the settings.
std::string StoreURL_Android();

}  // namespace pelrook::GameConstant
