#include "player/heroes/WeaponData.h"

#include <fmt/core.h>

#include "data/GameConfigs.h"
#include "player/heroes/PlayerCardManager.h"

namespace pelrook {

WeaponData::WeaponData(const WeaponConfig& config, std::shared_ptr<CardProfile> card, const GameConfigs& configs)
    : CardData(std::move(card), config.Rarity, configs.CardUpgrade), Config(config) {
    for (const std::string& powerId : {config.PowerId1, config.PowerId2}) {
        if (auto power = PowerFactory::CreatePower(configs.Powers, powerId)) Powers.push_back(std::move(power));
    }
}

WeaponData::WeaponData(const WeaponConfig& config, const GameConfigs& configs)
    : WeaponData(config, PlayerCardManager::CreateNewProfile(config.Id), configs) {}

std::string WeaponData::ToString() const {
    return fmt::format("[{}: level {}, XP {}, damage {}]", Id(), Level(), NextLevelProgressString(), GetDamage());
}

}  // namespace pelrook
