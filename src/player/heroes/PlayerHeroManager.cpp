/*
 * Builds a HeroData for every hero row, owned or not, on top of its saved profile and card, and
 * applies healing, bonuses and level-ups to it. These changes land in the saved records
 * themselves, so nothing has to be copied back. Heal and InstantHeal both end in Restore, which
 * limits the gain and raises the event. The weapon slots are stored once for all heroes, and
 * GetHeroData refreshes a hero's weapon pointers before handing it out.
 */
#include "player/heroes/PlayerHeroManager.h"

#include "common/utils/CollectionUtils.h"
#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/timed/HeroAutoHealingManager.h"

namespace pelrook {
namespace {

constexpr size_t SlotCount = 3;
constexpr int RevivalHP = 5;

}  // namespace

// The player's configs, card manager and weapon manager must already exist, since they are used
// right here.
PlayerHeroManager::PlayerHeroManager(Player& player, HeroProfiles& profiles)
    : _profiles(profiles), _configs(player.Configs()), _cards(player.CardManager()), _weapons(player.WeaponManager()) {
    // Has to run before the loop below, which gives every row a record and so fills the list.
    // GetProfile also creates the default hero's record; it returns null if that hero has no row,
    // and then no card is granted.
    if (profiles.Heroes.empty() && GetProfile(HeroConfigs::DefaultHeroId)) {
        _cards.GrantStartingCard(HeroConfigs::DefaultHeroId);
    }
    RepairSlots();
    // Read after the repair, so that the heroes start out with a complete set of slots.
    const std::vector<WeaponData*> equipped = _weapons.GetWeapons(EquippedWeaponIds());
    for (const HeroConfig* config : _configs.Heroes.GetConfigs()) {
        const std::string& id = config->Id;
        _heroes.push_back(std::make_unique<HeroData>(*config, GetProfile(id), equipped, Events, GetCard(id), _configs));
    }
    _cards.Events.CardUnlockedEvent.Subscribe(this, &PlayerHeroManager::OnCardUnlocked);
    // Receives this manager, so it is made last, when the heroes are in place.
    _autoHealing = std::make_unique<HeroAutoHealingManager>(*this, profiles, _configs.App, player.Time());
}

// Defined here because the header only declares HeroAutoHealingManager, and unique_ptr needs the
// complete type to delete it.
PlayerHeroManager::~PlayerHeroManager() = default;

// A list of the wrong length is thrown away whole, not padded or cut; an empty one is replaced
// without a warning. The first slot then gets the default weapon if it holds none.
void PlayerHeroManager::RepairSlots() {
    std::vector<std::string>& slots = _profiles.EquippedWeaponIds;
    if (slots.size() != SlotCount) {
        if (!slots.empty()) Log::Warning("Equipped weapons had {} entries!", slots.size());
        slots.assign(SlotCount, "");
    }
    if (slots[0].empty()) slots[0] = _weapons.GetDefaultWeaponId();
}

HeroData* PlayerHeroManager::FindHero(const std::string& heroId) const {
    const auto found = std::ranges::find(_heroes, heroId, &HeroData::Id);
    return found == _heroes.end() ? nullptr : found->get();
}

HeroData* PlayerHeroManager::GetHeroData(const std::string& heroId) {
    if (heroId.empty()) {
        Log::Warning("GetHeroData() can't find a hero profile for {}", heroId);
        return nullptr;
    }
    HeroData* hero = FindHero(heroId);
    if (!hero) {
        Log::Warning("Can't find hero config for {}", heroId);
        hero = FindHero(HeroConfigs::DefaultHeroId);
    }
    // The weapons may have changed since the hero was last handed out, because SetEquippedWeapons
    // stores only the ids and leaves the heroes' pointers alone.
    if (hero) hero->UpdateWeapons(_weapons.GetWeapons(EquippedWeaponIds()));
    return hero;
}

std::shared_ptr<HeroProfile> PlayerHeroManager::GetProfile(const std::string& heroId) {
    if (heroId.empty()) return nullptr;
    if (auto profile = FindRecord(_profiles.Heroes, heroId)) return profile;
    const HeroConfig* config = GetHeroConfig(heroId);
    // The new record joins the saved list at once. An id without a row gets none.
    return config ? _profiles.Heroes.emplace_back(GetNewProfile(*config)) : nullptr;
}

std::shared_ptr<HeroProfile> PlayerHeroManager::GetNewProfile(const HeroConfig& config) {
    return std::make_shared<HeroProfile>(HeroProfile{.Id = config.Id, .HP = config.HP});
}

const HeroConfig* PlayerHeroManager::GetHeroConfig(const std::string& heroId) const {
    return _configs.Heroes.Get(heroId);
}

// An operation on an unknown hero must not fall on the default one.
HeroData* PlayerHeroManager::ExpectHero(const std::string& heroId) const {
    HeroData* hero = FindHero(heroId);
    if (!hero) Log::Warning("Can't find hero config for {}", heroId);
    return hero;
}

bool PlayerHeroManager::IsOwning(const std::string& heroId) const {
    const HeroData* hero = FindHero(heroId);
    return hero && hero->Unlocked();
}

std::vector<HeroData*> PlayerHeroManager::GetOwnedHeroes() const {
    std::vector<HeroData*> owned;
    for (const auto& hero : _heroes) {
        if (hero->Unlocked()) owned.push_back(hero.get());
    }
    return owned;
}

// The fallback id is returned whatever the default hero's rarity, and whether or not the player
// owns that hero.
std::string PlayerHeroManager::GetRandomOwnedCardId(Rarity rarityWanted) const {
    std::vector<HeroData*> heroes = GetOwnedHeroes();
    std::erase_if(heroes, [&](const HeroData* hero) { return !hero->HasRarity(rarityWanted); });
    if (!heroes.empty()) return CollectionUtils::Pick(heroes)->Id();
    Log::Warning(
        "HeroManager.GetRandomOwnedCardId() failed to pick a card (rarity:{}). Returning default config Id ({})",
        ToString(rarityWanted), HeroConfigs::DefaultHeroId);
    return HeroConfigs::DefaultHeroId;
}

std::vector<std::string> PlayerHeroManager::GetLockedCardIds(const std::string& worldId, Rarity rarityWanted) const {
    std::vector<std::string> ids;
    for (const auto& hero : _heroes) {
        const bool isOfWorld = worldId.empty() || hero->Config.WorldId == worldId;
        if (!hero->Unlocked() && isOfWorld && hero->HasRarity(rarityWanted)) ids.push_back(hero->Id());
    }
    return ids;
}

void PlayerHeroManager::Restore(HeroData& hero, int healAmount, bool skipFX) {
    // Only what is missing is gained: healing 18/20 by 5 adds 2, and the event reports 2. Taking
    // the minimum before adding also lets InstantHeal pass INT_MAX without an overflow.
    const int gained = std::min(hero.GetHPMax() - hero.Profile.HP, healAmount);
    hero.Profile.HP += gained;
    // A heal withdraws the acknowledgement, so the badge must be acknowledged anew.
    hero.Profile.HealBadgeAck = false;
    Events.HeroHealedEvent.Raise(hero, gained, skipFX);
}

void PlayerHeroManager::Heal(const std::string& heroId, int healAmount) {
    if (HeroData* hero = ExpectHero(heroId)) Heal(*hero, healAmount);
}

void PlayerHeroManager::HealAllHeroes(int healAmount) {
    for (HeroData* hero : GetOwnedHeroes()) Heal(*hero, healAmount);
}

void PlayerHeroManager::InstantHeal(const std::string& heroId) {
    if (HeroData* hero = ExpectHero(heroId)) Restore(*hero, INT_MAX, true);
}

// Acts only on a hero at exactly 0. It bypasses Restore, so HealBadgeAck stays as it was.
void PlayerHeroManager::ReviveHeroOnMiniMap(const std::string& heroId) {
    HeroData* hero = ExpectHero(heroId);
    if (!hero || hero->Profile.HP != 0) return;
    hero->Profile.HP = RevivalHP;
    Events.HeroHealedEvent.Raise(*hero, RevivalHP, true);
}

// Goes through the saved records directly, owned or not, and raises no event.
void PlayerHeroManager::CheckHeroesHP() {
    for (const auto& profile : _profiles.Heroes) {
        if (profile->HP == 0) profile->HP = RevivalHP;
    }
}

void PlayerHeroManager::IncreaseMaxHP(const std::string& heroId, int bonusPercent) {
    HeroData* hero = ExpectHero(heroId);
    if (!hero) return;
    const int before = hero->GetHPMax();
    hero->Profile.HPMaxBonus += bonusPercent;
    // The hero stays as wounded as before: with a base of 100, a bonus going from 0 to 50 percent
    // turns 60/100 into 110/150.
    Heal(*hero, hero->GetHPMax() - before);
}

void PlayerHeroManager::ResetHPBoost(const std::string& heroId) {
    HeroData* hero = FindHero(heroId);
    if (!hero) return;
    hero->Profile.HPMaxBonus = 0;
    // Only what exceeds the lowered maximum is lost: 110/150 becomes 100/100, while 80/150 becomes
    // 80/100.
    hero->Profile.HP = std::max(0, std::min(hero->Profile.HP, hero->GetHPMax()));
}

bool PlayerHeroManager::IsFreeHealAvailable(const std::string& heroId) const {
    const HeroData* hero = ExpectHero(heroId);
    return hero && hero->CanHeal() && !IsFreeHealLimitReached();
}

void PlayerHeroManager::OnFreeHeal() {
    // The field is a number of heals left, despite its name, and is not taken below 0.
    if (!IsFreeHealLimitReached()) --_profiles.IsFreeHealingCountAvailable;
}

void PlayerHeroManager::ResetFreeHeal() {
    _profiles.IsFreeHealingCountAvailable = GameConstant::FreeAdsHealingCount;
}

bool PlayerHeroManager::IsHealBadgeAck(const std::string& heroId) const {
    const HeroData* hero = FindHero(heroId);
    return hero && hero->Profile.HealBadgeAck;
}

void PlayerHeroManager::OnHealBadgeAck(const std::string& heroId) {
    HeroData* hero = ExpectHero(heroId);
    if (!hero) return;
    hero->Profile.HealBadgeAck = true;
    Events.HeroHealBadgeAckEvent.Raise();
}

// Every hero is asked, since ShowsUpgradeBadge already rules out the locked ones.
int PlayerHeroManager::GetUpgradableHeroCount() const {
    return static_cast<int>(
        std::ranges::count_if(_heroes, [this](const auto& hero) { return _cards.ShowsUpgradeBadge(*hero); }));
}

// Looks at owned heroes only, because a locked card is created with IsNew set and would count as
// well.
bool PlayerHeroManager::HasNewCards() const {
    return std::ranges::any_of(GetOwnedHeroes(), &CardData::IsNew);
}

void PlayerHeroManager::LevelUp(const std::string& heroId) {
    HeroData* hero = ExpectHero(heroId);
    if (!hero) return;
    _cards.SpendXPOnLevel(*hero);
    // Read after the XP was spent, so that a risen level fills the hero up to its new maximum.
    hero->Profile.HP = hero->GetHPMax();
    _cards.Events.LevelUpEvent.Raise(hero->Id());
}

// A list of the wrong length changes nothing, which keeps the slots at three for code that indexes
// them by range type.
void PlayerHeroManager::SetEquippedWeapons(std::vector<std::string> equippedWeapons) {
    if (equippedWeapons.size() != SlotCount)
        return Log::Warning("SetEquippedWeapons should be passing a list of 3 items");
    _profiles.EquippedWeaponIds = std::move(equippedWeapons);
    Events.WeaponsUpdatedEvent.Raise(_weapons.GetWeapons(EquippedWeaponIds()));
}

// A newly found weapon equips itself when its slot is free.
void PlayerHeroManager::OnCardUnlocked(const std::string& cardId) {
    const WeaponConfig* weapon = _weapons.GetWeaponConfig(cardId);
    // Heroes' cards raise the same event, and an id without a weapon row ends here. Invalid has to
    // be turned away before the range type serves as an index.
    if (!weapon || weapon->RangeType == WeaponRangeType::Invalid) return;
    // A copy, so that the saved slots change only through SetEquippedWeapons, which tells the
    // listeners.
    std::vector<std::string> slots = EquippedWeaponIds();
    std::string& slot = slots[static_cast<size_t>(weapon->RangeType)];
    if (!slot.empty() || CollectionUtils::Contains(slots, cardId)) return;
    slot = cardId;
    SetEquippedWeapons(std::move(slots));
}

// Takes a fresh profile instead of the saved one, so the copy has the row's starting hit points
// and no bonus, and changing it leaves the save alone.
std::unique_ptr<HeroData> PlayerHeroManager::GetHeroPreviousHero(const HeroData& newHero, int xpAmountDelta) {
    return std::make_unique<HeroData>(newHero.Config, GetNewProfile(newHero.Config),
                                      _weapons.GetWeapons(EquippedWeaponIds()), Events,
                                      PlayerCardManager::CreatePreviousProfile(newHero, xpAmountDelta), _configs);
}

}  // namespace pelrook
