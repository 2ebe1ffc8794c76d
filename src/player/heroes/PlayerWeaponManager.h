// The player's collection of weapons. Which three go into a fight is the hero manager's business.
#pragma once

#include "player/heroes/PlayerCardManager.h"
#include "player/heroes/WeaponData.h"

namespace pelrook {

class PlayerWeaponManager : public Tracked {
public:
    PlayerWeaponManager(WeaponProfiles& profiles, const GameConfigs& configs, PlayerCardManager& cards);

    CardEvents& GetCardEvents() const { return _cards.Events; }

    // Owned or not; it lives as long as the player. Null, with a warning, for an unknown id.
    WeaponData* GetWeapon(const std::string& weaponId);

    // One entry for each id; null for an empty slot or an unknown id.
    std::vector<WeaponData*> GetWeapons(const std::vector<std::string>& ids);

    // Makes the record if the id has a row.
    std::shared_ptr<WeaponProfile> GetProfile(const std::string& weaponId);
    static std::shared_ptr<WeaponProfile> CreateNewProfile(const WeaponConfig& config);
    const WeaponConfig* GetWeaponConfig(const std::string& weaponId) const;
    std::string GetDefaultWeaponId() const { return WeaponConfigs::SWORD_ID; }

    std::shared_ptr<CardProfile> GetCard(const std::string& weaponId) { return _cards.GetCard(weaponId); }
    void AddXP(const std::string& weaponId, int xpAmount) { _cards.AddXP(weaponId, xpAmount); }
    void SetHasSeen(const std::string& weaponId) { _cards.SetHasSeen(weaponId); }
    bool IsUnlocked(const std::string& weaponId);

    std::vector<WeaponData*> GetOwnedWeapons() const;
    std::vector<std::string> GetOwnedWeaponIds() const;

    // An empty world, Invalid and None each stand for any.
    std::vector<std::string> GetLockedCardIds(const std::string& worldId, WeaponRangeType rangeWanted,
                                              Rarity rarityWanted) const;

    bool CanUpgrade(const WeaponData& weapon) const { return _cards.CanUpgrade(weapon); }

    // Counts those whose upgrade badge the player has not yet acknowledged.
    int GetUpgradableWeaponCount() const;
    bool CanUpgradeOneCard() const { return GetUpgradableWeaponCount() > 0; }
    bool HasNewCards() const;

    // The caller has taken the coins.
    void LevelUp(const std::string& weaponId);

    // A detached copy from before a reward, for the XP bar to grow from.
    std::unique_ptr<WeaponData> GetWeaponPreviousLevel(const WeaponData& newWeapon, int xpAmountDelta) const;

private:
    WeaponProfiles& _profiles;
    const GameConfigs& _configs;
    PlayerCardManager& _cards;
    std::vector<std::unique_ptr<WeaponData>> _weapons;
};

// The weapons that the hero carries besides the three slots.
class PlayerItemInventory : public Tracked {
public:
    explicit PlayerItemInventory(PlayerWeaponManager& weapons) : _weapons(weapons) {}

    // The bombs, once they are owned.
    std::vector<WeaponData*> GetEquippedWeapons() const;

private:
    PlayerWeaponManager& _weapons;
};

}  // namespace pelrook
