/*
 * Keeps one WeaponData for each weapon it can build, owned or not, by joining the weapon's table
 * row, its saved record and its card. The constructor fills the list through GetWeapon, and the
 * queries on owned, locked and upgradable weapons then walk that list and filter it. GetProfile
 * adds missing records to the saved profile as a side effect. Changes to XP and level go through
 * the card manager, which this class shares by reference.
 */
#include "player/heroes/PlayerWeaponManager.h"

#include "data/GameConfigs.h"
#include "engine/core/Log.h"

namespace pelrook {

PlayerWeaponManager::PlayerWeaponManager(WeaponProfiles& profiles, const GameConfigs& configs, PlayerCardManager& cards)
    : _profiles(profiles), _configs(configs), _cards(cards) {
    // The grant comes before the loop, so the default weapon is built from the card as it stands
    // after the grant.
    if (!IsUnlocked(GetDefaultWeaponId())) cards.GrantStartingCard(GetDefaultWeaponId());
    // Building every row up front is what lets GetLockedCardIds and the other const queries see
    // weapons that nobody has asked for yet. They read the list and never add to it.
    for (const WeaponConfig* config : configs.Weapons.GetConfigs()) GetWeapon(config->Id);
}

// The list holds unique_ptrs, so when it grows only the pointers move, and a WeaponData handed out
// earlier keeps its address.
WeaponData* PlayerWeaponManager::GetWeapon(const std::string& weaponId) {
    for (const auto& weapon : _weapons) {
        if (weapon->Id() == weaponId) return weapon.get();
    }
    // An id with neither a record nor a row stops here. A saved record whose row is gone passes
    // this check and stops at the config check below.
    const auto profile = GetProfile(weaponId);
    if (!profile) {
        Log::Warning("GetWeapon() can't find a weapon profile for {}", weaponId);
        return nullptr;
    }
    const WeaponConfig* config = GetWeaponConfig(weaponId);
    if (!config) {
        Log::Warning("Can't find weapon config for {}", weaponId);
        return nullptr;
    }
    return _weapons.emplace_back(std::make_unique<WeaponData>(*config, profile, GetCard(weaponId), _configs)).get();
}

std::vector<WeaponData*> PlayerWeaponManager::GetWeapons(const std::vector<std::string>& ids) {
    std::vector<WeaponData*> weapons;
    weapons.reserve(ids.size());
    // Asking for the profile first lets empty slots and unknown ids become null without the
    // warning that GetWeapon would log. Positions are kept: "weaponBow" followed by an empty id
    // gives the bow, then null.
    for (const std::string& id : ids) weapons.push_back(GetProfile(id) ? GetWeapon(id) : nullptr);
    return weapons;
}

std::shared_ptr<WeaponProfile> PlayerWeaponManager::GetProfile(const std::string& weaponId) {
    if (weaponId.empty()) return nullptr;
    if (auto profile = FindRecord(_profiles.Weapons, weaponId)) return profile;
    const WeaponConfig* config = GetWeaponConfig(weaponId);
    // The new record joins the saved list and the caller shares it, so a second call finds this
    // one and adds no duplicate.
    return config ? _profiles.Weapons.emplace_back(CreateNewProfile(*config)) : nullptr;
}

std::shared_ptr<WeaponProfile> PlayerWeaponManager::CreateNewProfile(const WeaponConfig& config) {
    return std::make_shared<WeaponProfile>(WeaponProfile{config.Id});
}

const WeaponConfig* PlayerWeaponManager::GetWeaponConfig(const std::string& weaponId) const {
    return _configs.Weapons.Get(weaponId);
}

bool PlayerWeaponManager::IsUnlocked(const std::string& weaponId) {
    // A weapon without a card counts as locked.
    const auto card = GetCard(weaponId);
    return card && card->IsUnlocked;
}

std::vector<WeaponData*> PlayerWeaponManager::GetOwnedWeapons() const {
    std::vector<WeaponData*> owned;
    for (const auto& weapon : _weapons) {
        if (weapon->Unlocked()) owned.push_back(weapon.get());
    }
    return owned;
}

std::vector<std::string> PlayerWeaponManager::GetOwnedWeaponIds() const {
    std::vector<std::string> ids;
    for (const WeaponData* weapon : GetOwnedWeapons()) ids.push_back(weapon->Id());
    return ids;
}

std::vector<std::string> PlayerWeaponManager::GetLockedCardIds(const std::string& worldId, WeaponRangeType rangeWanted,
                                                               Rarity rarityWanted) const {
    std::vector<std::string> ids;
    for (const auto& weapon : _weapons) {
        const bool isOfWorld = worldId.empty() || weapon->Config.WorldId == worldId;
        // All four conditions must hold. With an empty world, Invalid and None, only the lock
        // still matters, so the ids of all locked weapons come back.
        if (!weapon->Unlocked() && isOfWorld && weapon->HasRange(rangeWanted) && weapon->HasRarity(rarityWanted)) {
            ids.push_back(weapon->Id());
        }
    }
    return ids;
}

int PlayerWeaponManager::GetUpgradableWeaponCount() const {
    return static_cast<int>(
        std::ranges::count_if(_weapons, [this](const auto& weapon) { return _cards.ShowsUpgradeBadge(*weapon); }));
}

bool PlayerWeaponManager::HasNewCards() const {
    // Only owned weapons are looked at, so a locked card marked as new does not count.
    return std::ranges::any_of(GetOwnedWeapons(), &CardData::IsNew);
}

// The event goes out last, so listeners run after the XP is spent and the badge acknowledgement is
// reset. An unknown id changes nothing and raises no event.
void PlayerWeaponManager::LevelUp(const std::string& weaponId) {
    const WeaponData* weapon = GetWeapon(weaponId);
    if (!weapon) return;
    _cards.SpendXPOnLevel(*weapon);
    _cards.ResetUpgradeBadgeLevelAck(weaponId);
    _cards.Events.LevelUpEvent.Raise(weapon->Id());
}

// Neither the copy nor its fresh weapon record is added to the manager's lists, so the caller
// alone owns the result and the saved profile stays as it was.
std::unique_ptr<WeaponData> PlayerWeaponManager::GetWeaponPreviousLevel(const WeaponData& newWeapon,
                                                                        int xpAmountDelta) const {
    const auto card = PlayerCardManager::CreatePreviousProfile(newWeapon, xpAmountDelta);
    return std::make_unique<WeaponData>(newWeapon.Config, CreateNewProfile(newWeapon.Config), card, _configs);
}

std::vector<WeaponData*> PlayerItemInventory::GetEquippedWeapons() const {
    std::vector<WeaponData*> items = _weapons.GetOwnedWeapons();
    // Works on the returned copy of the list, so the manager's own weapons are untouched. The
    // result is empty until the bombs are unlocked.
    std::erase_if(items, [](const WeaponData* weapon) { return weapon->Id() != WeaponConfigs::BOMB_ID; });
    return items;
}

}  // namespace pelrook
