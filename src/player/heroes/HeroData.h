// One hero: its table row, its saved hit points, its card and its power.
#pragma once

#include "data/HeroConfigs.h"
#include "engine/core/Event.h"
#include "player/heroes/WeaponData.h"

namespace pelrook {

class HeroData;

struct HeroEvents {
    // The three slots; null for an empty one.
    Event<const std::vector<WeaponData*>&> WeaponsUpdatedEvent;
    Event<HeroData&, int /*healAmount*/, bool /*skipFX*/> HeroHealedEvent;
    Event<> HeroHealBadgeAckEvent;
};

class HeroData : public CardData {
public:
    const HeroConfig& Config;

    // The saved record itself: wounds carry over from fight to fight.
    HeroProfile& Profile;

    // The equipped slots by WeaponRangeType; null for an empty one.
    std::vector<WeaponData*> Weapons;
    HeroEvents& Events;

    // May be null.
    const std::unique_ptr<PowerData> Power;

    HeroData(const HeroConfig& config, std::shared_ptr<HeroProfile> profile, std::vector<WeaponData*> weapons,
             HeroEvents& events, std::shared_ptr<CardProfile> card, const GameConfigs& configs);

    const std::string& Id() const { return Config.Id; }

    int GetHPMax(int level) const;
    int GetHPMax() const { return GetHPMax(Level()); }
    int GetNextLevelHPBonus() const { return GetHPMax(Level() + 1) - GetHPMax(); }
    float HP01() const;
    bool CanHeal() const { return Profile.HP < GetHPMax(); }

    // In coins. The part of the maximum that comes from the bonus is healed for nothing.
    int GetHealPriceAmount() const { return Config.GetHealPriceAmount(Level(), Profile.HP); }

    void UpdateWeapons(std::vector<WeaponData*> weapons) { Weapons = std::move(weapons); }

    std::string ToString() const;

private:
    std::shared_ptr<HeroProfile> _profile;
};

}  // namespace pelrook
