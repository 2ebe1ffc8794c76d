// A fighter on the board: the base of the hero, the monsters and the bystanders. Its bodies are split by concern over
// Character.cpp, CharacterAnimations.cpp, CharacterMovement.cpp, CharacterAttack.cpp, CharacterDamage.cpp and
// CharacterPushBack.cpp.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "board/Entity.h"
#include "characters/AnimationState.h"
#include "characters/CharacterEvents.h"
#include "characters/CharacterStateMachine.h"
#include "characters/CharacterStatus.h"
#include "data/MonsterKinds.h"
#include "engine/tween/Tween.h"
#include "player/heroes/Powers.h"

namespace pelrook {

class CharacterAttackingPhase;
class CharacterCastingPhase;
class CharacterVisual;
class HeroData;
class IStatusBar;
class Reward;

PELROOK_ENUM(MovePatternState, GoingForward, WaitingToAttack, WaitingToCastSpell, GoingBackward);

class Character : public Entity, public ISkillUser {
public:
    using Weapons = std::vector<WeaponData*>;
    using Targets = std::vector<Ref<Entity>>;

    static constexpr const char* HeroTag = "Hero";
    static constexpr const char* MonsterTag = "Monster";
    static constexpr const char* NPCTag = "NPC";

    static constexpr float DamagedAnimDuration = 0.4f;
    static constexpr float AfterAttackMovingDuration = 0.25f;

    CharacterStateMachine FSM{*this};

    // The states keep these. IsIdle also holds in bomb mode, and IsMoving through a hit that interrupts a move.
    bool IsIdle = false;
    bool IsMoving = false;
    bool IsAttacking = false;
    bool IsCasting = false;
    bool IsReceivingDamage = false;

    // Cleared for a charger on its way home, which runs on after a hit.
    bool CanReturnsHomeBeInterupted = true;

    // How the present hit went.
    bool IsReceivingCriticalDamage = false;
    bool IsDamageResistant = false;
    bool IsComboBlocking = false;
    bool IsComboTeleporting = false;

    // It turns into a bomb when it next comes to rest.
    bool IsEnteringBombMode = false;

    bool Surprised = false;
    bool HasCompletedLevel = false;
    bool HasLostLevel = false;
    int TotalLifeTurn = 0;

    Ref<Entity> CurrentAttackTarget;

    // When set, the blow falls on this cell and whoever stands there, in place of the target.
    Cell* CurrentCellAttackTarget = nullptr;
    Targets PendingCharacterTargets;
    Targets PendingMapOjectTargets;

    // ---- What each kind of character says about itself.

    virtual const std::string& Id() const = 0;
    // What sets its kind of monster apart; nothing for the others.
    virtual const MonsterKind& Kind() const { return MonsterKinds::Plain(); }
    virtual const std::string& Name() const = 0;
    virtual float AttackMovementDuration() const = 0;
    virtual float RunningSpeed() const = 0;
    virtual float MissRate() const = 0;
    virtual float GetDodgeRate(AttackType attackType) const = 0;
    virtual int ComputeDamage() const = 0;
    virtual int ComputeDamage2() const { return 0; }

    virtual int HP() const { return _hp; }
    virtual void SetHP(int hp) { _hp = hp; }
    virtual int HPMax() const { return 0; }
    virtual float AttackPrecision() const { return 0; }
    virtual int TokenValue() const { return 0; }
    virtual int AttackAttemptCountMax() const { return std::numeric_limits<int>::max(); }
    int DamageToWeapon() const override { return 1; }

    bool IsCharacter() const final { return true; }
    virtual bool CanAttack() const { return true; }
    virtual bool CanLevelUp() const { return true; }
    virtual bool CanJump() const { return false; }
    virtual bool IsStatic() const { return false; }
    virtual bool IsLockedChest() const { return false; }
    virtual bool HasComboProtection() const { return false; }
    virtual bool HasTeleported() const { return false; }
    virtual bool IsUnderwater() const { return false; }

    virtual AttackType GetAttackType() const { return AttackType::None; }
    virtual AttackType GetAttackType2() const { return AttackType::None; }
    virtual AttackAreaType GetAttackAreaType() const { return AttackAreaType::None; }
    virtual SpellType GetSpellType() const { return SpellType::None; }
    virtual int GetSpellParamInt1() const { return 0; }

    // An area attack is a ranged one too.
    bool IsRangedAttack() const { return GetAttackType() == AttackType::Ranged || IsAreaAttack(); }
    bool IsAreaAttack() const { return IsMonster() && GetAttackType() == AttackType::Area; }
    bool IsChargedAttack() const { return GetAttackType() == AttackType::Charge; }
    bool IsChargedThroughtAttack() const { return IsMonster() && GetAttackType() == AttackType::ChargeThrough; }
    bool IsMeleeAttack() const { return GetAttackType() == AttackType::Melee; }

    // ---- Parts and life cycle.

    CharacterEvents& Events() const { return *_characterEvents; }
    CharacterVisual& Visual() const { return *_visual; }
    Node& FXPivot() const;

    // Also while it shrinks away, whatever its hit points.
    bool IsDead() const final { return HP() <= 0 || _isShrinkingAway; }
    bool IsAnimating() const;
    float HP01() const { return static_cast<float>(HP()) / static_cast<float>(HPMax()); }

    // How it stands now, for the events that quests listen to.
    CharacterReport Report();

    void SetTag(const std::string& tag);
    void SetCollisionLayer(int layer) { Pivot().Layer = layer; }
    void HideTarget();

    // Makes a bar from the template, hangs it at this height and binds it. Empty, with a warning, when there is none.
    Ref<IStatusBar> CreateStatusBar(std::string_view templatePath, float height);
    void SetStatusBar(IStatusBar& statusBar);
    const Ref<IStatusBar>& StatusBar() const { return _statusBar; }
    Vec3 GetStatusBarDefaultPosition() const { return _statusBarDefaultPosition; }
    void UpdateRemainingTurnText();

    void StartRound(int roundCount);
    virtual void OnRoundStarted() { PendingMapOjectTargets.clear(); }
    void OnGameIdle() { _lastAttackedBy = nullptr; }
    void IncreaseLifeTurn() { ++TotalLifeTurn; }
    virtual void ResetLifeCountToLastAttack() {}

    // 0 or less is for ever.
    int LifeDurationRoundCount() const { return _lifeDurationRoundCount; }

    void OnLevelCompleted() { HasCompletedLevel = true; }
    void OnLevelLost() { HasLostLevel = true; }
    void OnHeroHealed(const HeroData& hero, int healAmount, bool skipFX);
    void OnRewardOpened(const Reward&) { PlayAnim(AnimationState::IdleWeaponFound); }

    // ---- Weapons.

    virtual WeaponData* GetCurrentWeapon() const { return nullptr; }
    virtual Weapons GetWeapons() const { return {}; }
    virtual Weapons GetWeaponItems() const { return {}; }
    WeaponData* GetWeaponItem(std::string_view weaponId) const;

    // Empty without a weapon.
    std::string GetCurrentWeaponId() const;
    virtual std::string GetWeaponSpriteName() const;
    std::string WeaponName() const { return GetWeaponSpriteName(); }

    bool HasWeapon() const { return GetCurrentWeapon() != nullptr; }
    bool IsRangedWeapon() const { return HasWeaponOfType(AttackType::Ranged); }
    bool IsMeleeWeapon() const { return HasWeaponOfType(AttackType::Melee); }
    bool IsBombWeapon() const { return HasWeaponOfType(AttackType::Bomb); }
    bool IsChestnutsWeapon() const { return HasWeaponOfType(AttackType::Chestnuts); }
    bool IsSlingshotWeapon() const { return HasWeaponOfType(AttackType::SlingShot); }
    bool IsKunaiWeapon() const;

    virtual void UpdateWeapons(const Weapons&) {}
    void UpdateEquippedWeapons(const Weapons& equippedWeapons);
    void UpdateWeaponSprite();
    void OnWeaponChanged(WeaponData& weapon, int weaponSlotIndex);
    void OnLevelUp(const std::string& cardId);

    // ---- Facing and animations.

    void LookAt(Vec2 position);
    void SetLocalScale(Vec2 scale);
    void RotateToward(Vec2 point);
    void ResetRotation();

    // Plays the current weapon's variant of the clip where there is one.
    void PlayAnim(AnimationState anim);
    void PlayIdleAnim() { PlayAnim(GetIdleAnimId()); }

    // Where these give Invalid, nothing is to be played.
    virtual AnimationState GetIdleAnimId() const;
    AnimationState GetDamageAnimId(const Character* attacker, AttackType attackType) const;
    AnimationState GetJumpAnimation() const;
    AnimationState GetAttackAnimation() const;
    AnimationState GetCastingAnimId() const;
    AnimationState GetDowncastAnimId() const;

    // ---- The status.

    CharacterStatus& GetStatus() const { return *_characterStatus; }
    int GetStatusTurnRemaining() const { return GetStatus().GetTurnRemaining(); }

    void SetPetrifiedTurn(int turnCount) { GetStatus().SetTurn(CharacterStatusType::Petrified, turnCount); }
    void SetFrozenTurn(int turnCount) { GetStatus().SetTurn(CharacterStatusType::Frozen, turnCount); }
    void SetStunTurn(int turnCount) { GetStatus().SetTurn(CharacterStatusType::Stun, turnCount); }
    void SetElectrocuted(int turnCount) { GetStatus().SetTurn(CharacterStatusType::Electrocuted, turnCount); }
    void SetBlindTurn(int turnCount) { GetStatus().SetTurn(CharacterStatusType::Blind, turnCount); }
    void SetBlockingTurn(int turnCount) { GetStatus().SetTurn(CharacterStatusType::Blocking, turnCount); }
    void SetBombMode() { GetStatus().SetTurn(CharacterStatusType::Bomb, std::numeric_limits<int>::max()); }

    bool IsPetrified() const { return GetStatus().IsPetrified(); }
    bool IsFrozen() const { return GetStatus().IsFrozen(); }
    bool IsStun() const { return GetStatus().IsStun(); }
    bool IsElectrocuted() const { return GetStatus().IsElectrocuted(); }
    bool IsBlind() const { return GetStatus().IsBlind(); }
    bool IsStatusBlocking() const { return GetStatus().IsBlocking(); }
    bool IsBombMode() const { return GetStatus().IsBomb(); }

    void Unpetrify() { GetStatus().Unpetrify(); }
    void Unfreeze() { GetStatus().Unfreeze(); }
    void Unstun() { GetStatus().Unstun(); }
    void Unelectrocute() { GetStatus().Unelectrocute(); }
    void Unblind() { GetStatus().Unblind(); }
    void StopBlocking() { GetStatus().StopBlocking(); }

    void OnBombModeStarted();

    // ---- The move pattern, and waiting to attack or to cast. The hero does neither.

    const MovePattern& GetMovePattern() const { return _movePattern; }
    void SetMovePattern(MovePattern pattern) { _movePattern = std::move(pattern); }
    const MoveDirections& CurrentMoveDirections() const { return _movePattern.GetDirections(IsGoingForward()); }
    bool CanGoForward() const { return !_movePattern.DirectionsForward.empty(); }
    bool CanGoBackward() const { return !_movePattern.DirectionsBackward.empty(); }
    bool CanMove() const { return CanGoForward() || CanGoBackward(); }

    MovePatternState GetMovePatternState() const { return _movePatternState; }
    bool IsGoingForward() const { return _movePatternState == MovePatternState::GoingForward; }
    bool IsGoingBackward() const { return _movePatternState == MovePatternState::GoingBackward; }
    bool IsWaitingToAttack() const { return _movePatternState == MovePatternState::WaitingToAttack; }
    bool IsWaitingToCastSpell() const { return _movePatternState == MovePatternState::WaitingToCastSpell; }
    bool WasGoingBackward() const { return _wasGoingBackward; }

    void SetMovePatternState(MovePatternState state);
    void SetMovingForward();

    // Leaves the state as it is when the pattern has no backward steps.
    void SetMovingBackward();

    // Goes on the way that it was going before it began to wait.
    void ResumeFormerDirection();

    void SetWaitingToAttack();
    void SetWaitingToCastSpell();
    void CancelWaitingToAttack();
    void CancelWaitingToCastSpell();
    void ResetAttackAttemptCount();

    // ---- Walking a path. A walker takes each cell as it sets out for it.

    void MoveToPath(MoveDirections directions);

    // True when a step has started.
    bool MaybeProcessNextMovement();
    void ResumeMovementPause();
    const MoveDirections& GetDirections() const { return _directionToProcess; }
    bool HasOngoingMovement() const { return !_directionToProcess.empty(); }
    bool HasPendingMovement() const { return false; }
    void ClearDirectionToProcess() { _directionToProcess.clear(); }

    // ---- Running to a point.

    const std::optional<Vec3>& MoveToPos() const { return _moveToPos; }
    bool HasTargetPos() const { return _moveToPos.has_value(); }
    void SetMovingTargetPos(Vec3 position);
    void SetHomeAsTarget() { SetMovingTargetPos(_startingPos); }
    void ResetMovingTarget();
    void UpdateMovementDirection();
    Vec2 MovementDirection() const { return _movementDirection; }
    Vec3 HomePosition() const { return _startingPos; }

    bool HasReach(Vec2 position) const;
    bool HasReachTarget() const { return _moveToPos && HasReach(*_moveToPos); }
    bool IsAtHome() const;

    void OnMoving();
    void OnTargetReached();
    void SetPositionAtTarget();

    void OnPreMove();
    void OnPostMove();
    bool IsPreMoveOver() const { return _isPreMoveOver; }
    bool IsPostMoveOver() const { return _isPostMoveOver; }

    // ---- Attacking a list of targets, one after the other. The phase plays the approach and the blow on each.

    void SetAttackTargets(const Targets& targetEntities);
    void SetMapObjectTargets(Targets targetEntities) { PendingMapOjectTargets = std::move(targetEntities); }
    void ResetAttackTargets() { PendingCharacterTargets.clear(); }
    void SetNextPendingTarget(Character& character);

    // Takes out its first occurrence; false when it was not pending.
    bool RemovePendingTarget(const Ref<Entity>& target);
    bool HasPendingAliveTargets() const;

    void SetCurrentTarget(const Ref<Entity>& entity);
    void ResetAttackTarget() { CurrentAttackTarget = nullptr; }
    void SetNextAttackAsCounter() { _isCounterAttacking = true; }
    bool IsCounterAttacking() const { return _isCounterAttacking; }
    bool IsTargetingHero() const;

    // Each removes the phase before it; null is for none.
    void SetAttackingPhase(const Ref<CharacterAttackingPhase>& attackingPhase);
    void SetCastingSpellPhase(const Ref<CharacterCastingPhase>& castingPhase);
    const Ref<CharacterAttackingPhase>& AttackingPhase() const { return _attackingPhase; }
    const Ref<CharacterCastingPhase>& CastingPhase() const { return _castingPhase; }

    void StartAttack();
    void AttackBeginPhase(Ref<Entity> target);

    // To be polled during an attack: begins on the next target once the last is done with.
    void HandleAttackState();
    void OnAttacking();
    void OnAttackFinished(const Ref<Character>& lastCharacterAttacked);
    void OnCasting();
    void OnCastingEnded() { ResumeFormerDirection(); }

    // Where the approach ends, and where it began.
    Vec3 AttackingTargetPos() const { return _attackingTargetPos; }
    Vec3 GetLastJumpPosition() const { return _lastJumpPosition; }

    int AttackCount() const { return _attackCount; }
    void ResetAttackCount() { _attackCount = 0; }
    int GetComboCount() const { return _comboCount; }
    void SetComboCount(int comboCount) { _comboCount = comboCount; }

    void WeaponTakingDamage(int damageToWeapon) { OnAttack(damageToWeapon); }
    void PlayAttackLandingAnimation(Action onLandingCompleted, bool isAttackingTrap);

    // Throws the weapon's projectile, or breathes when it is an area attacker with none.
    void MaybeThrowProjectiles(int damage, const Ref<Entity>& targetEntity, Vec3 targetPos, float groundDuration);

    // ---- Dealing and taking damage.

    int GetDamage() const { return GetDamage(_comboCount); }
    int GetDamage(int comboCount) const;
    int GetDamage2() const { return ComputeDamage2(); }

    // Its ordinary blow: with its weapon and attack type, from where its approach began.
    Hit MakeHit(int damage);

    int TakeDamage(const Hit& hit) override;
    void OnIncomingAttackFinished();

    const Ref<Character>& LastAttackedBy() const { return _lastAttackedBy; }
    AttackType LastReceivedAttackType() const { return _lastReceivedAttackType; }
    const WeaponData* LastDamageTakenByWeapon() const { return _lastDamageTakenByWeapon.Get(); }

    void OnSkillActivated() final { Events().SkillActivatedEvent.Raise(*this, GetPosition()); }
    static float GetWeaponCriticalHitBonus(const WeaponData* weapon);
    static float GetHeroCriticalHitBonus(const Character* hero);

    // Asked of a defender about its attacker; draws the chance.
    virtual bool CanReleaseGasOnCounter(const Character& /*character*/) const { return false; }

    void Heal(int healAmount);
    void DecreaseHP(int damage) { SetHP(std::max(0, HP() - damage)); }
    void InstantKill();
    void ScaleToHideAndKill(float delay = 0);
    void ScaleToHide() { ScaleTo(Pivot(), Vec2(0)); }
    static Tween ScaleTo(Node& node, Vec2 scale);
    virtual void OnDead() {}

    // ---- Being pushed back.

    // A count of 0 takes the push of the last hit; any other pushes that many rings outward.
    void OnDamageTaken(int pushBackLayerCount);
    // All of them that many rings outward together, so that none runs into another that is stepping back too.
    static void PushAllBack(std::vector<Ref<Character>> characters, int layerCount);
    Cell* GetBackCell(Cell& cell, PushDirection pushDirection) const;

    // Whoever stands on `nextCell` is hurt and shoved on. Without a cell it only slides, and `onContinue` never runs.
    void PushBack(Vec2 toPos, Cell* nextCell, const Action& onContinue, float animDurationSec,
                  PushDirection pushDirection);
    bool CanCancelAttack(int monsterLayer);

protected:
    // For a kind's own Init, once it can tell its id and its weapon.
    void Init(CharacterVisual& visual, CharacterEvents& characterEvents, GridCircle& grid);
    void SetLifeDurationRoundCount(int roundCount) { _lifeDurationRoundCount = roundCount; }
    void SetHomePosition(Vec3 position) { _startingPos = position; }

    // Where the word that tells of a dodge appears.
    Vec3 GetDodgePosition() const;

    // Away from the blow that killed it.
    void FlyOffTheBoard();

    void OnUpdate() override;
    void OnDestroy() override;
    void OnCurrentCellUpdated() override;

    virtual void OnAttack(int /*damageToWeapon*/) {}
    virtual void OnWeaponChangedImpl(WeaponData&) {}
    virtual bool StrikesEachTargetTwice() const { return false; }
    virtual bool IsWeaponWeakAgainstMe(const WeaponData*) const { return false; }
    virtual bool IsWeaponCriticalAgainstMe(const WeaponData*) const { return false; }

    // Sets IsComboBlocking or IsComboTeleporting; true when the hit is to deal nothing.
    virtual bool ApplyComboProtection(AttackType, int /*comboCount*/) { return false; }
    virtual void OnDecreaseHPKilledMe() {}

    // The move, and the rest after it, wait for these.
    virtual Routine OnPreMoveCR();
    virtual Routine OnPostMoveCR();

private:
    struct Aim;

    struct Push {
        int CellCount = 0;
        PushDirection Direction = PushDirection::Back;
    };

    bool HasWeaponOfType(AttackType type) const;

    // Some keep their path while they wait, and their direction when their attack is cancelled.
    bool AttacksInPassing() const;
    void BeginWaiting(MovePatternState state);
    void StopWaiting(bool mayGoBackward);
    Routine MoveStageCR(Routine stage, bool* isOver);

    Aim TakeAim(Entity& target);
    Aim AimThroughTheCentre();
    Cell* FindObstacleInward(int lastLayer) const;
    void PlanApproach(const Aim& aim);
    void Breathe(int damage, const Ref<Entity>& targetEntity);
    Routine ProjectileCR(Ref<Node> projectile, Vec3 targetPos, float groundDuration);

    bool RollDodge(const Hit& hit, const Character* attacker);
    void Dodge(Character& attacker);
    bool RollCritical(const WeaponData& weapon, Character& attacker) const;
    int ApplyWeaponRules(const Hit& hit, Character* attacker, int damage);

    bool ShakeChest();
    void PushAway(Push push);
    std::pair<Cell*, int> FindPushDestination(Push push) const;
    Tween Slide(Vec2 toPos, float seconds);
    void ShoveOccupant(const Ref<Character>& occupant, const Cell& from, Cell& nextCell, const Action& arrive,
                       const Action& onContinue);
    Cell* FindShoveDestination(const Cell& from, const Cell& nextCell) const;
    // On its way to another cell, and so in nobody's way.
    bool IsMakingWay() const { return _pushDestination && _pushDestination != CurrentCell(); }
    static bool IsInTheWay(const Ref<Entity>& occupant);
    void PushBack_SetCurrentCell(PushDirection pushDirection, Cell* nextCell, const Action& onContinue);
    void ReAim(PushDirection pushDirection, const Cell& nextCell);
    void OnUpdatePushBack() { SetPosition(GetPositionXY()); }

    Ref<CharacterEvents> _characterEvents;
    Ref<CharacterVisual> _visual;
    Ref<CharacterStatus> _characterStatus;
    Ref<IStatusBar> _statusBar;
    Vec3 _statusBarDefaultPosition{0};
    int _hp = 0;
    int _lifeDurationRoundCount = -1;
    bool _isShrinkingAway = false;

    MovePattern _movePattern;
    MovePatternState _movePatternState = MovePatternState::GoingForward;
    bool _wasGoingBackward = false;
    int _currentAttackAttemptCount = 0;
    MoveDirections _directionToProcess;
    MoveDirection _lastMoveDirection = MoveDirection::None;
    std::optional<Vec3> _moveToPos;
    Vec2 _movementDirection{0};
    Vec3 _startingPos{0};
    bool _isPreMoveOver = false;
    bool _isPostMoveOver = false;

    Ref<CharacterAttackingPhase> _attackingPhase;
    Ref<CharacterCastingPhase> _castingPhase;
    Ref<Character> _lastCharacterTarget;
    Vec3 _attackingTargetPos{0};
    Vec3 _lastJumpPosition{0};
    PushDirection _areaAttackDirection = PushDirection::Center;
    int _attackCount = 0;
    int _comboCount = 0;
    bool _isCounterAttacking = false;
    Tween _landingScaleTweener;

    Ref<Character> _lastAttackedBy;
    Ref<const WeaponData> _lastDamageTakenByWeapon;
    AttackType _lastReceivedAttackType = AttackType::None;
    Vec2 _lastAttackByPos{0};
    int _lastDamageReceived = 0;
    Push _nextPushBack;
    Tween _pushBackTweener;
    Cell* _pushDestination = nullptr;
    Tween _dodgeTweener;
};

}  // namespace pelrook
