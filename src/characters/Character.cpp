/*
 * Sets a fighter up, ticks its state machine and keeps its visual, status bar and weapon sprite in
 * step with its data. Init has to run first, because the other methods reach through the visual,
 * the event hub and the status that it stores. Healing, round starts and weapon changes are
 * announced on that hub.
 */
#include "characters/Character.h"

#include "characters/IStatusBar.h"
#include "characters/objects/CrabExplosionArea.h"
#include "characters/visual/CharacterVisual.h"
#include "common/utils/CollectionUtils.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "player/heroes/HeroData.h"

namespace pelrook {

void Character::Init(CharacterVisual& visual, CharacterEvents& characterEvents, GridCircle& grid) {
    Entity::Init(grid);
    _visual = visual;
    _characterEvents = characterEvents;
    SetMovingPivot(visual.GetMovingPivot());
    _characterStatus = GetNode().Add<CharacterStatus>()->Init(*this);

    GetNode().Tag = IsHero() ? HeroTag : IsNPC() ? NPCTag : MonsterTag;
    if (IsHero()) visual.Collider().Size = {1, 1};
    if (HasWeapon()) {
        UpdateWeaponSprite();
    } else {
        visual.HideWeapon();
    }
    // Started only now, so that its states find the visual, the hub, the status and the weapon
    // sprite in place.
    FSM.Start();
    ResetMovingTarget();
}

// Without a visual, as before Init, the states are not ticked.
void Character::OnUpdate() {
    if (_visual) FSM.Tick();
}

void Character::OnDestroy() {
    _landingScaleTweener.Kill();
    _pushBackTweener.Kill();
    Entity::OnDestroy();
}

// Home follows the cell, and SetHomeAsTarget runs back to it. Off any cell, the last home is kept.
void Character::OnCurrentCellUpdated() {
    if (CurrentCell()) _startingPos = CurrentCell()->ToMapPos();
}

Node& Character::FXPivot() const {
    return _visual->FXPivot();
}

// A slide or a shrink counts too, even while no clip is playing.
bool Character::IsAnimating() const {
    return _pushBackTweener.IsRunning() || _visual->IsAnimating() || _isShrinkingAway;
}

// The weapon id is the one the hero holds now. It is empty when another or nobody struck last;
// OnGameIdle forgets the attacker.
CharacterReport Character::Report() {
    const bool wasHitByHero = _lastAttackedBy && _lastAttackedBy->IsHero();
    return {.Source = this,
            .Id = Id(),
            .IsMonster = IsMonster(),
            .IsWaitingToAttack = IsWaitingToAttack(),
            .Attack = GetAttackType(),
            .HeroWeaponId = wasHitByHero ? _lastAttackedBy->GetCurrentWeaponId() : ""};
}

void Character::SetTag(const std::string& tag) {
    GetNode().Tag = tag;
    Pivot().Tag = tag;
}

void Character::HideTarget() {
    _visual->HideTarget();
}

Ref<IStatusBar> Character::CreateStatusBar(std::string_view templatePath, float height) {
    Ref<IStatusBar> bar = Instantiate<IStatusBar>(templatePath, Pivot());
    if (!bar) {
        Log::Warning("{} has no status bar: \"{}\" is missing", Id(), templatePath);
        return {};
    }
    // Placed before SetStatusBar, which records the bar's present position as its default.
    bar->GetNode().SetLocalPosition(Vec3(0, height, 0));
    bar->Init(*this, Events(), false);
    SetStatusBar(*bar);
    return bar;
}

void Character::SetStatusBar(IStatusBar& statusBar) {
    _statusBar = statusBar;
    _statusBarDefaultPosition = statusBar.GetNode().LocalPosition();
    UpdateRemainingTurnText();
}

// A life of 5 rounds with 2 lived gives 3. The default life of -1 gives a negative number.
void Character::UpdateRemainingTurnText() {
    if (_statusBar) _statusBar->SetRemainingTurnText(_lifeDurationRoundCount - TotalLifeTurn);
}

void Character::StartRound(int roundCount) {
    GetStatus().StartRound();
    Events().RoundStartedEvent.Raise(*this, roundCount);
}

// A negative amount raises no event, though 0 does; the state machine gets its message either way.
void Character::OnHeroHealed(const HeroData& hero, int healAmount, bool skipFX) {
    if (hero.Id() != Id()) return;
    // The map lets go of its figure's hub a little before the figure is gone.
    if (healAmount >= 0 && _characterEvents) Events().HealedEvent.Raise(*this, healAmount, skipFX);
    FSM.OnMessage(CharacterStateMessage::CharacterHealed);
}

void Character::OnBombModeStarted() {
    // Cleared so that the next rest does not start bomb mode again.
    IsEnteringBombMode = false;
    SetBombMode();
    _currentAttackAttemptCount = 0;
    SetWaitingToAttack();
    PlayAnim(AnimationState::Explosive);
    CrabExplosionArea::Create(*this);
}

WeaponData* Character::GetWeaponItem(std::string_view weaponId) const {
    for (WeaponData* item : GetWeaponItems()) {
        if (item->Id() == weaponId) return item;
    }
    return nullptr;
}

std::string Character::GetCurrentWeaponId() const {
    return HasWeapon() ? GetCurrentWeapon()->Id() : "";
}

std::string Character::GetWeaponSpriteName() const {
    return HasWeapon() ? GetCurrentWeapon()->GetSpriteName() : "";
}

bool Character::HasWeaponOfType(AttackType type) const {
    return HasWeapon() && GetCurrentWeapon()->GetAttackType() == type;
}

bool Character::IsKunaiWeapon() const {
    return GetCurrentWeaponId() == WeaponConfigs::KUNAI_ID;
}

void Character::UpdateEquippedWeapons(const Weapons& equippedWeapons) {
    // Read before UpdateWeapons can replace the weapon. With the same id, an idle clip is not
    // started over.
    const std::string formerWeaponId = GetCurrentWeaponId();
    UpdateWeapons(equippedWeapons);
    if (GetCurrentWeaponId() != formerWeaponId) UpdateWeaponSprite();
}

void Character::UpdateWeaponSprite() {
    if (!HasWeapon()) return;
    _visual->SetWeapon(GetWeaponSpriteName());
    // The idle clip has variants by weapon; a clip of any other state is left to run.
    if (IsIdle) PlayIdleAnim();
}

// Listeners hear of the change last, once the kind has handled it and the sprite is updated.
void Character::OnWeaponChanged(WeaponData& weapon, int weaponSlotIndex) {
    OnWeaponChangedImpl(weapon);
    UpdateWeaponSprite();
    Events().WeaponChangedEvent.Raise(*this, weapon, weaponSlotIndex);
}

void Character::OnLevelUp(const std::string& cardId) {
    if (GetCurrentWeaponId() == cardId) UpdateWeaponSprite();
}

}  // namespace pelrook
