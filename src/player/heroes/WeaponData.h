// One weapon: its table row at the level of its card.
#pragma once

#include "data/WeaponConfigs.h"
#include "player/heroes/CardData.h"
#include "player/heroes/Powers.h"

namespace pelrook {

class GameConfigs;

class WeaponData : public CardData {
public:
    const WeaponConfig& Config;

    // The saved record itself.
    const WeaponProfile& Profile;
    std::vector<std::unique_ptr<PowerData>> Powers;

    WeaponData(const WeaponConfig& config, std::shared_ptr<const WeaponProfile> profile,
               std::shared_ptr<CardProfile> card, const GameConfigs& configs);

    // A weapon at level 1 that belongs to no player, such as a monster's.
    WeaponData(const WeaponConfig& config, const GameConfigs& configs);

    const std::string& Id() const { return Config.Id; }
    const std::string& GetSpriteName() const { return Id(); }

    int GetDamage(int level) const { return Config.GetDamage(level); }
    int GetDamage() const { return GetDamage(Level()); }
    int GetNextLevelDamageBonus() const { return GetDamage(Level() + 1) - GetDamage(); }

    AttackType GetAttackType() const { return Config.AttackType; }
    bool IsMeleeAttack() const { return GetAttackType() == AttackType::Melee; }
    bool IsRangedAttack() const { return GetAttackType() == AttackType::Ranged; }
    bool IsBombAttack() const { return GetAttackType() == AttackType::Bomb; }
    bool IsChestnutsAttack() const { return GetAttackType() == AttackType::Chestnuts; }
    bool IsSlingshotAttack() const { return GetAttackType() == AttackType::SlingShot; }
    bool IsChargedAttack() const { return GetAttackType() == AttackType::Charge; }

    // Invalid stands for any.
    bool HasRange(WeaponRangeType wanted) const {
        return wanted == WeaponRangeType::Invalid || wanted == Config.RangeType;
    }

    // In cells.
    int PushBackForce() const { return Config.PushForce; }
    PushDirection PushBackDirection() const { return Config.PushDirection; }
    float AttackPrecision() const { return 1; }

    // The first of its powers of this kind, or null.
    template <class Kind>
    const Kind* FindPower() const {
        for (const auto& power : Powers) {
            if (const Kind* found = power->As<Kind>()) return found;
        }
        return nullptr;
    }

    std::string ToString() const;

private:
    std::shared_ptr<const WeaponProfile> _profile;
};

}  // namespace pelrook
