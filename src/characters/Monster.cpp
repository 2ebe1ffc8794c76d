/*
 * Builds a monster from its table row and decides how it meets blows, teleports, pays out coins
 * and dies. Create puts the monster on its visual's node, and Init fills it in before anything
 * reads the row. OnIncomingAttack works the trap pose and the actual teleport, while
 * ApplyComboProtection sets the flags for blocked and dodged blows. ExpenseCoinsOnHit reads those
 * flags, so it belongs after them. The move hooks hand over to the attached MonsterProtection, if
 * there is one.
 */
#include "characters/Monster.h"

#include "characters/MonsterProtection.h"
#include "characters/attacks/CharacterAttackingPhase.h"
#include "characters/visual/CharacterVisual.h"
#include "common/utils/CollectionUtils.h"
#include "data/LootConfigs.h"
#include "player/heroes/WeaponData.h"
#include "player/rewards/Rewards.h"

namespace pelrook {
namespace {

constexpr float FadeSeconds = 0.2f;

// A raised guard, or a bomb's shell, gives way to the third hit of a combo.
constexpr int GuardBreakingCombo = 2;

int FindCoinAmount(const Monster::Rewards& rewards) {
    for (const std::shared_ptr<Reward>& reward : rewards) {
        const auto* loot = dynamic_cast<const RewardLoot*>(reward.get());
        if (loot && loot->LootId == LootConfigs::LOOT_COIN) return loot->LootAmount;
    }
    return 0;
}

}  // namespace

Ref<Monster> Monster::Create(const MonsterConfig& config, const Rewards& rewardsOnHit, CharacterEvents& characterEvents,
                             const CharacterStatBoost& statsBoost, std::shared_ptr<WeaponData> weapon,
                             bool isUnderwater, GridCircle& grid) {
    const Ref<CharacterVisual> visual =
        CharacterVisual::Create(config.Id, {.StrongAgainstWeaponIds = config.StrongAgainstWeaponIds,
                                            .WeakAgainstWeaponIds = config.WeakAgainstWeaponIds,
                                            .IsUnderwater = isUnderwater,
                                            .Floats = config.Kind().Floats,
                                            .HasOwnShadow = config.Kind().IsChest});
    Ref<Monster> monster = visual->GetNode().Add<Monster>();
    monster->Init(config, rewardsOnHit, *visual, characterEvents, statsBoost, std::move(weapon), grid);
    return monster;
}

void Monster::Init(const MonsterConfig& config, const Rewards& rewardsOnHit, CharacterVisual& visual,
                   CharacterEvents& characterEvents, const CharacterStatBoost& statsBoost,
                   std::shared_ptr<WeaponData> weapon, GridCircle& grid) {
    // The row is kept by address, so it must outlive the monster. HPMax reads the row and the
    // boost, so both are stored before SetHP.
    _config = &config;
    _kind = &config.Kind();
    _statsBoost = statsBoost;
    _currentWeapon = std::move(weapon);
    Character::Init(visual, characterEvents, grid);
    SetHP(HPMax());
    SetLifeDurationRoundCount(config.LifeDurationRoundCount);
    SetMovePattern(MovePattern::FromString(config.MovePatternForward, config.MovePatternBackward));
    _coinsRewardOnHit = _coinsRewardOnHitRemaining = FindCoinAmount(rewardsOnHit);
}

int Monster::HPMax() const {
    return _config->GetMaxHP(_statsBoost.HPBonus);
}

// The boost multiplies a weapon's damage except for a boss: with a weapon of 10 and a bonus of 2,
// a common monster deals 20 and a boss 10.
int Monster::ComputeDamage() const {
    if (!_currentWeapon) return _config->GetDamage(_statsBoost.DamageBonus);
    return RoundToInt(static_cast<float>(_currentWeapon->GetDamage()) * (IsBoss() ? 1 : _statsBoost.DamageBonus));
}

bool Monster::CanAttack() const {
    return (HasWeapon() || _config->Damage > 0) && GetAttackType() != AttackType::None;
}

// The row's lists take the monster's side: a weapon that it is strong against is weak against it.
// A null weapon gives false.
bool Monster::IsWeaponWeakAgainstMe(const WeaponData* weapon) const {
    return weapon && CollectionUtils::Contains(_config->StrongAgainstWeaponIds, weapon->Id());
}

bool Monster::IsWeaponCriticalAgainstMe(const WeaponData* weapon) const {
    return weapon && CollectionUtils::Contains(_config->WeakAgainstWeaponIds, weapon->Id());
}

bool Monster::BlockingCombos() const {
    const ProtectionType protection = GetProtectionType();
    return protection == ProtectionType::Combos || protection == ProtectionType::CombosTrap ||
           protection == ProtectionType::CombosMelee || IsStatusBlocking();
}

// The type is checked first because a raised guard is activated too, and must not count as being
// under water.
bool Monster::IsUnderwater() const {
    return _protectionBehaviour.As<MonsterProtectionUnderwater>() && _protectionBehaviour->IsActivated();
}

void Monster::SetProtectionBehaviour(const Ref<MonsterProtection>& protection) {
    _protectionBehaviour = protection;
}

// CombosMelee is settled first, so it lets other attack types through even under a raised guard.
// Elsewhere a raised guard has its own limit, since for the Block protection ProtectionParamInt1
// is a period of rounds. With a limit of 2, combo counts 0 and 1 are blocked and 2 gets through.
bool Monster::Blocks(AttackType attackType, int comboCount) const {
    if (GetProtectionType() == ProtectionType::CombosMelee) {
        return attackType == AttackType::Melee && comboCount < ProtectionParamInt1();
    }
    return BlockingCombos() && comboCount < (IsStatusBlocking() ? GuardBreakingCombo : ProtectionParamInt1());
}

bool Monster::ApplyComboProtection(AttackType attackType, int comboCount) {
    if (BlockingCombos()) IsComboBlocking = Blocks(attackType, comboCount);
    // The flag is raised here but not lowered, so the return asks SlipsAway again instead of
    // trusting a value left by an earlier blow.
    if (SlipsAway(comboCount)) IsComboTeleporting = true;
    return IsComboBlocking || SlipsAway(comboCount);
}

void Monster::OnIncomingAttack(Entity& fromEntity, int comboCount) {
    auto* attacker = dynamic_cast<Character*>(&fromEntity);
    if (!attacker) return;
    if (GetProtectionType() == ProtectionType::CombosTrap) {
        IsComboBlocking = comboCount < ProtectionParamInt1();
        PlayAnim(IsComboBlocking ? AnimationState::Static : GetIdleAnimId());
    }
    if (!SupportsTeleport() || attacker->IsCounterAttacking()) return;

    // One kind flees every short combo; the other takes a blow and flees the next, trying until it gets away.
    if (SupportsTeleportCombos()) _willTeleport = comboCount < ProtectionParamInt1();
    // For the Teleport kind, the first blow finds the flag down and raises it, and the second
    // makes the attempt. If the opposite cell is taken, the flag stays up for the next blow;
    // success lowers it. The CombosTeleport kind works it out afresh just above.
    const bool hasFled = _willTeleport && TeleportAwayFrom(*attacker);
    _willTeleport = SupportsTeleportTurn() && !hasFled;
}

bool Monster::TeleportAwayFrom(Character& attacker) {
    const Action turnRound{this, [this, attacker = Ref(&attacker)] {
                               if (attacker) LookAt(attacker->GetPosition());
                           }};
    if (!CurrentCell() || !TeleportTo(CurrentCell()->GetOppositeCell(), turnRound)) return false;

    Routines::Start(this, AnnounceDodgeCR(attacker, GetDodgePosition()));
    if (IsFollowedBy(attacker)) attacker.SetNextPendingTarget(*this);
    return true;
}

// Only a blow of the attacker's own, with a weapon made for it, follows the monster. A trap or a counter that the
// attacker owns strikes outside its attacks, and a target queued then would fall to its next attack, a throw of traps
// too.
bool Monster::IsFollowedBy(const Character& attacker) const {
    return attacker.CurrentAttackTarget == this && attacker.HasWeapon() &&
           attacker.GetCurrentWeapon()->Config.CanCounterGhost;
}

// The attacker is held by Ref because the routine outlives the call that starts it. If it is gone
// after the wait, no dodge is announced.
Routine Monster::AnnounceDodgeCR(Ref<Character> attacker, Vec3 position) {
    co_await Seconds(0.1f);
    if (attacker) Events().DodgedEvent.Raise(*attacker, *this, position);
}

// Claims the cell at once, while the body changes place between the two fades. True means that the
// teleport has begun; onComplete runs after the fade-in. A refusal comes before any change of
// state.
bool Monster::TeleportTo(Cell* targetCell, Action onComplete) {
    if (!targetCell || targetCell->IsOccupied()) return false;
    _hasTeleported = true;
    DestroyTeleportSequence();
    ResetMovingTarget();
    ClearDirectionToProcess();
    SetCurrentCell(targetCell);

    const auto reappear = [this, position = targetCell->ToMapPos()] {
        GetNode().SetPosition(position);
        SetPosition(position);
    };
    _teleportSequence = Sequence(this)
                            .Append(Visual().FadeOut(FadeSeconds))
                            .AppendCallback(reappear)
                            .AppendInterval(0.1f)
                            .Append(Visual().FadeIn())
                            .OnComplete(std::move(onComplete));
    OnTargetReached();
    return true;
}

void Monster::DestroyTeleportSequence() {
    // The member is emptied before the completion, so a callback that touches the sequence finds
    // none left.
    std::exchange(_teleportSequence, {}).Complete();
}

// With 100 hit points at most and a budget of 10, a hit of 25 gives 2 coins, and a hit of 3 gives
// 1 instead of 0. Shares are of the full budget, capped by what remains. IsDead releases the rest,
// so the damage must be taken off before this call.
int Monster::ExpenseCoinsOnHit(int damage) {
    if (IsComboTeleporting || IsComboBlocking) return 0;
    const float share = Clamp01(static_cast<float>(damage) / static_cast<float>(HPMax()));
    const int earned = std::max(1, FloorToInt(share * static_cast<float>(_coinsRewardOnHit)));
    const int coins = IsDead() ? _coinsRewardOnHitRemaining : std::min(earned, _coinsRewardOnHitRemaining);
    _coinsRewardOnHitRemaining -= coins;
    return coins;
}

void Monster::OnRoundStarted() {
    ResetTeleportFlag();
    UpdateRemainingTurnText();
}

void Monster::OnMonsterTurnEnded() {
    SetHomePosition(GetPosition());
    ResetTeleportFlag();
}

// Rounds the life count down to a multiple of the attack period, or of the spell period if there
// is none: 7 with a period of 3 becomes 6. With neither, the count stays, which avoids a division
// by zero.
void Monster::ResetLifeCountToLastAttack() {
    const int period = AttackEachRoundCount() > 0 ? AttackEachRoundCount() : CastSpellEachRoundCount();
    if (period > 0) TotalLifeTurn -= TotalLifeTurn % period;
}

AnimationState Monster::GetIdleAnimId() const {
    return IsUnderwater() ? AnimationState::IdleUnderwater : Character::GetIdleAnimId();
}

// Those that leap onto the hero stay in front of it all the way.
void Monster::OnPositionSet(Vec3 position) {
    if (_kind->LeapsOntoTheHero && AttackingPhase() && AttackingPhase()->IsJumping()) {
        ForcePosition({position.x, position.y, AttackingTargetPos().z});
    }
}

// A bomb lives on its last hit point until it goes off: a combo that breaks through its shell still hurts, but it
// cannot kill it a second time, or it would leave the board without its blast and without falling.
void Monster::OnDecreaseHPKilledMe() {
    if (GetAttackType2() != AttackType::Explosion) return;
    SetHP(1);
    // For a bomb already in its mode, restoring the hit point is enough; the entry must not start
    // twice.
    if (IsBombMode()) return;
    IsEnteringBombMode = true;
    Visual().HideUI();
}

void Monster::OnDead() {
    Visual().CleanFX();
    Visual().StopFlash();
    FlyOffTheBoard();
}

void Monster::FadeOut() {
    Visual().FadeOut(FadeSeconds);
}

Routine Monster::OnPreMoveCR() {
    co_await NextFrame();
    if (_protectionBehaviour) co_await _protectionBehaviour->OnPreMoveCR();
}

Routine Monster::OnPostMoveCR() {
    co_await NextFrame();
    if (_protectionBehaviour) co_await _protectionBehaviour->OnPostMoveCR();
}

}  // namespace pelrook
