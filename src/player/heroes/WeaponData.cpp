/*
 * Assembles a weapon from its row, record and card, and creates its powers once, at construction.
 */
#include "player/heroes/WeaponData.h"

#include <fmt/core.h>

#include "data/GameConfigs.h"
#include "player/heroes/PlayerWeaponManager.h"

namespace pelrook {

// The record must not be null. Profile is declared before _profile, so it is bound before the
// pointer is moved away, and _profile then keeps the record alive for that reference.
WeaponData::WeaponData(const WeaponConfig& config, std::shared_ptr<const WeaponProfile> profile,
                       std::shared_ptr<CardProfile> card, const GameConfigs& configs)
    : CardData(std::move(card), config.Rarity, configs.CardUpgrade),
      Config(config),
      Profile(*profile),
      _profile(std::move(profile)) {
    for (const std::string& powerId : {config.PowerId1, config.PowerId2}) {
        // Ids that give no power are skipped, so Powers holds no nulls and FindPower can call each
        // entry. PowerId1 comes first and wins if both are of one kind.
        if (auto power = PowerFactory::CreatePower(configs.Powers, powerId)) Powers.push_back(std::move(power));
    }
}

WeaponData::WeaponData(const WeaponConfig& config, const GameConfigs& configs)
    : WeaponData(config, PlayerWeaponManager::CreateNewProfile(config), PlayerCardManager::CreateNewProfile(config.Id),
                 configs) {}

std::string WeaponData::ToString() const {
    return fmt::format("[{}: level {}, XP {}, damage {}]", Id(), Level(), NextLevelProgressString(), GetDamage());
}

}  // namespace pelrook
