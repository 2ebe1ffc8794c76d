/*
 * Puts a player's HeroData on the board as a Character. Level, health and power are read from that
 * data on each call, so SetHP changes the player's profile itself. Create adds the hero to the
 * node of its visual and then calls Init, which must come before the other methods because it sets
 * the data they read.
 */
#include "characters/Hero.h"

#include "characters/IStatusBar.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/visual/MovingPivot.h"
#include "data/LootConfigs.h"
#include "player/Player.h"
#include "player/heroes/BoostManager.h"
#include "player/heroes/HeroData.h"
#include "player/heroes/PlayerCardManager.h"
#include "player/heroes/PlayerWeaponManager.h"

namespace pelrook {
namespace {

// A power that names no attack type works against every one.
bool WorksAgainst(const PowerData& power, AttackType attackType) {
    return power.Config.AttackType == AttackType::None || power.Config.AttackType == attackType;
}

}  // namespace

Ref<Hero> Hero::Create(HeroData& heroData, CharacterEvents& characterEvents, CardEvents& cardEvents,
                       const BoostManager& boostManager, bool isUnderwater, GridCircle& grid) {
    const Ref<CharacterVisual> visual = CharacterVisual::Create(heroData.Id(), {.IsUnderwater = isUnderwater});
    Ref<Hero> hero = visual->GetNode().Add<Hero>();
    hero->Init(heroData, *visual, characterEvents, cardEvents, boostManager, grid);
    return hero;
}

void Hero::Init(HeroData& heroData, CharacterVisual& visual, CharacterEvents& characterEvents, CardEvents& cardEvents,
                const BoostManager& boostManager, GridCircle& grid) {
    _heroData = heroData;
    _boostManager = boostManager;
    UpdateWeapons(heroData.Weapons);
    const Tracked* hubs = _hubsLife.Begin();
    cardEvents.LevelUpEvent.Subscribe(hubs, this, &Hero::OnLevelUp);
    heroData.Events.HeroHealedEvent.Subscribe(hubs, this, &Hero::OnHeroHealed);
    Character::Init(visual, characterEvents, grid);

    const CharacterSkin* skin = CharacterVisual::LoadSkin(Id());
    // A hero without a skin gets the default bar height, and its target sign is left where it was.
    CreateStatusBar(IStatusBar::TemplatePath, skin ? skin->StatusBarPosY : CharacterSkin::DefaultStatusBarPosY);
    if (skin) visual.Markers().SetTargetSignHeight(skin->TargetArrowPosY);
}

HeroProfile& Hero::Profile() const {
    return _heroData->Profile;
}

HeroEvents& Hero::GetHeroEvents() const {
    return _heroData->Events;
}

int Hero::Level() const {
    return _heroData->Level();
}

const PowerData* Hero::Power() const {
    return _heroData->Power.get();
}

int Hero::HP() const {
    return Profile().HP;
}

void Hero::SetHP(int hp) {
    Profile().HP = hp;
}

int Hero::GetHPMax(int level) const {
    return _heroData->GetHPMax(level);
}

const std::string& Hero::Id() const {
    return _heroData->Id();
}

const std::string& Hero::Name() const {
    return _heroData->Config.Name;
}

float Hero::MissRate() const {
    return _heroData->Config.MissRate;
}

// Zero unless the hero's power is a PowerDodge that works against this attack type.
float Hero::GetDodgeRate(AttackType attackType) const {
    const PowerData* power = Power();
    return power && power->As<PowerDodge>() && WorksAgainst(*power, attackType) ? power->Chances01() : 0;
}

bool Hero::CanReleaseGasOnCounter(const Character& character) const {
    // Execute comes last, so it runs only when the character has no pending targets and the power
    // is of the right kind and works against its attack.
    const PowerData* power = Power();
    return character.PendingCharacterTargets.empty() && power && power->As<PowerPoisonGasCounter>() &&
           WorksAgainst(*power, character.GetAttackType()) && power->Execute(nullptr);
}

int Hero::ComputeDamage() const {
    // The boost doubles the weapon's damage: 15 becomes 30. A current weapon must be set.
    return _currentWeapon->GetDamage() * (IsBoostEquipped(LootConfigs::LOOT_BOOST_ATTACK_BONUS) ? 2 : 1);
}

bool Hero::StrikesEachTargetTwice() const {
    return IsBoostEquipped(LootConfigs::LOOT_BOOST_DOUBLE_ATTACK);
}

bool Hero::IsBoostEquipped(const char* boostId) const {
    // Slot 0 is a valid slot; a negative index means that the boost is not equipped.
    return _boostManager->GetEquippedSlotIndex(boostId) >= 0;
}

float Hero::AttackPrecision() const {
    return _currentWeapon->AttackPrecision();
}

AttackType Hero::GetAttackType() const {
    return _currentWeapon ? _currentWeapon->GetAttackType() : AttackType::None;
}

Character::Weapons Hero::GetWeaponItems() const {
    return _items ? _items->GetEquippedWeapons() : Weapons{};
}

// Keeps the current weapon if its id is still in the list, and otherwise takes the first entry
// that is not null. With {null, A, B}, a current B stays, while a current C gives way to A. If the
// list has no weapon at all, the current one is left as it is.
void Hero::UpdateWeapons(const Weapons& weapons) {
    _weapons = weapons;
    WeaponData* first = nullptr;
    for (WeaponData* weapon : weapons) {
        if (weapon && weapon->Id() == GetCurrentWeaponId()) return;
        if (!first) first = weapon;
    }
    if (first) _currentWeapon = first;
}

void Hero::OnWeaponChangedImpl(WeaponData& weapon) {
    _currentWeapon = weapon;
}

}  // namespace pelrook
