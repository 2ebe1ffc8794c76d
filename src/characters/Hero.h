// The player's character. Its hit points are those of the saved hero, so wounds and heals outlast the fight.
#pragma once

#include "characters/Character.h"

namespace pelrook {

class BoostManager;
class PlayerItemInventory;
struct CardEvents;
struct HeroEvents;
struct HeroProfile;

class Hero : public Character {
public:
    // The hero must have a weapon.
    static Ref<Hero> Create(HeroData& heroData, CharacterEvents& characterEvents, CardEvents& cardEvents,
                            const BoostManager& boostManager, bool isUnderwater, GridCircle& grid);

    HeroData& Data() const { return *_heroData; }
    HeroProfile& Profile() const;
    HeroEvents& GetHeroEvents() const;
    int Level() const;

    // Null for a hero without a skill.
    const PowerData* Power() const;

    int HP() const override;
    void SetHP(int hp) override;
    int HPMax() const override { return GetHPMax(Level()); }
    int GetHPMax(int level) const;
    int GetNextLevelHPBonus() const { return GetHPMax(Level() + 1) - HPMax(); }
    bool CanHeal() const { return HP() < HPMax(); }

    bool IsHero() const override { return true; }
    const std::string& Id() const override;
    const std::string& Name() const override;
    float AttackMovementDuration() const override { return 0.2f; }
    float RunningSpeed() const override { return 7; }
    float MissRate() const override;
    float GetDodgeRate(AttackType attackType) const override;
    int ComputeDamage() const override;
    float AttackPrecision() const override;
    bool CanJump() const override { return true; }
    AttackType GetAttackType() const override;
    bool CanReleaseGasOnCounter(const Character& character) const override;

    WeaponData* GetCurrentWeapon() const override { return _currentWeapon.Get(); }
    Weapons GetWeapons() const override { return _weapons; }
    // The player's equipped weapons; none until the inventory is set.
    Weapons GetWeaponItems() const override;
    void SetItemInventory(const PlayerItemInventory& items) { _items = &items; }

    // Keeps the current weapon if its id is in the list. Empty slots are passed over.
    void UpdateWeapons(const Weapons& weapons) override;

    // Stops listening to the player's hubs, which it does by itself when it is destroyed.
    void UnregisterEvents() { _hubsLife.End(); }

protected:
    void OnWeaponChangedImpl(WeaponData& weapon) override;
    bool StrikesEachTargetTwice() const override;

private:
    void Init(HeroData& heroData, CharacterVisual& visual, CharacterEvents& characterEvents, CardEvents& cardEvents,
              const BoostManager& boostManager, GridCircle& grid);
    bool IsBoostEquipped(const char* boostId) const;

    const PlayerItemInventory* _items = nullptr;
    Ref<HeroData> _heroData;
    Ref<const BoostManager> _boostManager;
    Weapons _weapons;
    Ref<WeaponData> _currentWeapon;
    // From Init until the fight ends.
    Lifetime _hubsLife;
};

}  // namespace pelrook
