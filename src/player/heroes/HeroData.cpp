/*
 * Works out a hero's maximum hit points from its table row and its bonus, and fits the saved hit
 * points to them.
 */
#include "player/heroes/HeroData.h"

#include <fmt/core.h>

#include "data/GameConfigs.h"
#include "engine/core/Math.h"

namespace pelrook {

// Members are initialised in the order of their declaration: Profile is bound to the record first,
// and _profile, declared last, then takes the pointer and keeps that record alive.
HeroData::HeroData(const HeroConfig& config, std::shared_ptr<HeroProfile> profile, std::vector<WeaponData*> weapons,
                   HeroEvents& events, std::shared_ptr<CardProfile> card, const GameConfigs& configs)
    : CardData(std::move(card), config.Rarity, configs.CardUpgrade),
      Config(config),
      Profile(*profile),
      Weapons(std::move(weapons)),
      Events(events),
      Power(PowerFactory::CreatePower(configs.Powers, config.PowerId)),
      _profile(std::move(profile)) {
    // Saved hit points above the present maximum are cut down to it, and negative ones become 0.
    Profile.HP = std::max(0, std::min(Profile.HP, GetHPMax()));
}

int HeroData::GetHPMax(int level) const {
    const int base = Config.GetHPMax(level);
    // The bonus is a percentage, rounded up: 50 percent of 15 is 7.5 and adds 8.
    return base + CeilToInt(static_cast<float>(Profile.HPMaxBonus) / 100.0f * static_cast<float>(base));
}

// A row without hit points would otherwise give a bar of 0/0.
float HeroData::HP01() const {
    const int max = GetHPMax();
    return max > 0 ? Clamp01(static_cast<float>(Profile.HP) / static_cast<float>(max)) : 0;
}

std::string HeroData::ToString() const {
    return fmt::format("[{}: level {}, XP {}, HP {}/{}]", Id(), Level(), NextLevelProgressString(), Profile.HP,
                       GetHPMax());
}

}  // namespace pelrook
