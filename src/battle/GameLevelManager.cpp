/*
 * Notes at set-up whether the world is underwater, and if so takes one hit point, without
 * push-back, each time a round is ending.
 */
#include "battle/GameLevelManager.h"

#include "characters/Hero.h"
#include "data/LevelData.h"
#include "player/worlds/WorldData.h"

namespace pelrook {

void GameLevelManager::Init(const LevelData& level, Hero& hero) {
    _hero = hero;
    _isUnderwater = level.GetWorldData().Config.Property == WorldProperty::Underwater;
}

void GameLevelManager::OnRoundEnding() {
    if (_isUnderwater) _hero->TakeDamage({.Damage = 1, .Type = AttackType::Underwater, .IgnorePushBack = true});
}

}  // namespace pelrook
