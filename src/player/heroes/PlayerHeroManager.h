// The player's heroes: their health, their levels, and the three weapon slots that they share.
#pragma once

#include "player/heroes/HeroData.h"
#include "player/heroes/PlayerCardManager.h"

namespace pelrook {

class HeroAutoHealingManager;
class PlayerWeaponManager;

class PlayerHeroManager : public Tracked {
public:
    HeroEvents Events;

    PlayerHeroManager(Player& player, HeroProfiles& profiles);
    ~PlayerHeroManager() override;

    CardEvents& GetCardEvents() const { return _cards.Events; }
    HeroAutoHealingManager& AutoHealingManager() const { return *_autoHealing; }

    // Owned or not; it lives as long as the player. With a warning, an unknown id gives the default hero and an empty
    // one null.
    HeroData* GetHeroData(const std::string& heroId);

    // Makes the record if the id has a row.
    std::shared_ptr<HeroProfile> GetProfile(const std::string& heroId);
    static std::shared_ptr<HeroProfile> GetNewProfile(const HeroConfig& config);
    const HeroConfig* GetHeroConfig(const std::string& heroId) const;

    std::shared_ptr<CardProfile> GetCard(const std::string& heroId) { return _cards.GetCard(heroId); }
    void AddXP(const std::string& heroId, int xpAmount) { _cards.AddXP(heroId, xpAmount); }
    void SetHasSeen(const std::string& heroId) { _cards.SetHasSeen(heroId); }

    bool IsOwning(const std::string& heroId) const;
    std::vector<HeroData*> GetOwnedHeroes() const;

    // An empty world and None each stand for any.
    std::string GetRandomOwnedCardId(Rarity rarityWanted) const;
    std::vector<std::string> GetLockedCardIds(const std::string& worldId, Rarity rarityWanted) const;

    void Heal(HeroData& hero, int healAmount) { Restore(hero, healAmount, false); }
    void Heal(const std::string& heroId, int healAmount);
    void HealAllHeroes(int healAmount);
    void InstantHeal(const std::string& heroId);

    // These put a knocked-out hero back on its feet: the one on the map, or every one at start-up.
    void ReviveHeroOnMiniMap(const std::string& heroId);
    void CheckHeroesHP();

    // The bonus lasts until the player falls back a stage.
    void IncreaseMaxHP(const std::string& heroId, int bonusPercent);
    void ResetHPBoost(const std::string& heroId);

    bool IsFreeHealAvailable(const std::string& heroId) const;
    bool IsFreeHealLimitReached() const { return _profiles.IsFreeHealingCountAvailable <= 0; }
    void OnFreeHeal();
    void ResetFreeHeal();

    bool IsHealBadgeAck(const std::string& heroId) const;
    void OnHealBadgeAck(const std::string& heroId);

    // The home screen never shows a heal badge.
    bool AreAllHealBadgesAck() const { return true; }

    bool CanUpgrade(const HeroData& hero) const { return _cards.CanUpgrade(hero); }

    // Counts those whose upgrade badge the player has not yet acknowledged.
    int GetUpgradableHeroCount() const;
    bool CanUpgradeOneCard() const { return GetUpgradableHeroCount() > 0; }
    bool HasNewCards() const;

    // The caller has taken the coins. The hero comes out fully healed.
    void LevelUp(const std::string& heroId);

    // Three ids by WeaponRangeType; an empty one is an empty slot.
    const std::vector<std::string>& EquippedWeaponIds() const { return _profiles.EquippedWeaponIds; }
    void SetEquippedWeapons(std::vector<std::string> equippedWeapons);

    // A detached copy from before a reward, for the XP bar to grow from.
    std::unique_ptr<HeroData> GetHeroPreviousHero(const HeroData& newHero, int xpAmountDelta);

private:
    HeroData* FindHero(const std::string& heroId) const;
    HeroData* ExpectHero(const std::string& heroId) const;
    void Restore(HeroData& hero, int healAmount, bool skipFX);
    void RepairSlots();
    void OnCardUnlocked(const std::string& cardId);

    HeroProfiles& _profiles;
    const GameConfigs& _configs;
    PlayerCardManager& _cards;
    PlayerWeaponManager& _weapons;
    std::vector<std::unique_ptr<HeroData>> _heroes;
    std::unique_ptr<HeroAutoHealingManager> _autoHealing;
};

}  // namespace pelrook
