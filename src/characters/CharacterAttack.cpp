// A character's side of an attack: its list of targets, where it aims, and how it lands and throws.
#include "characters/Character.h"
#include "characters/attacks/BreathFX.h"
#include "characters/attacks/CharacterAttackingPhase.h"
#include "characters/attacks/CharacterCastingPhase.h"
#include "characters/traps/Trap.h"
#include "characters/visual/CharacterVisual.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"

namespace pelrook {
namespace {

// The ring inside the first, where the hero stands.
constexpr int HeroLayer = -1;

}  // namespace

// What an attack really goes for, which may be a cell or something in the way in place of its target.
struct Character::Aim {
    Vec3 Point{0};
    Ref<Entity> Victim{};
    bool IsAtTrap = false;

    // Victim is null for an empty cell, and IsAtTrap stays false until TakeAim has looked at what
    // is there.
    static Aim At(const Cell& cell) { return {cell.ToMapPos(), cell.OccupiedBy()}; }
};

void Character::SetAttackTargets(const Targets& targetEntities) {
    // One entry in the list is one strike, so a double striker given A and B gets A, A, B, B. The
    // list is built aside and then moved in, so the argument is read in full before the old list
    // goes.
    const size_t strikes = StrikesEachTargetTwice() ? 2 : 1;
    Targets targets;
    for (const Ref<Entity>& target : targetEntities) targets.insert(targets.end(), strikes, target);
    PendingCharacterTargets = std::move(targets);
    _isCounterAttacking = false;
}

void Character::SetNextPendingTarget(Character& character) {
    // Goes in front of the strikes already queued, and as a single entry even for a character that
    // strikes each target twice.
    PendingCharacterTargets.emplace(PendingCharacterTargets.begin(), character);
}

bool Character::RemovePendingTarget(const Ref<Entity>& target) {
    // Erases just the first match, which keeps the second strike of a double striker: removing A
    // from A, A, B leaves A, B.
    const auto found = std::find(PendingCharacterTargets.begin(), PendingCharacterTargets.end(), target);
    if (found == PendingCharacterTargets.end()) return false;
    PendingCharacterTargets.erase(found);
    return true;
}

bool Character::HasPendingAliveTargets() const {
    // Null and dead entries are passed over here but stay in the list. AttackBeginPhase drops them
    // when their turn comes.
    return std::ranges::any_of(PendingCharacterTargets,
                               [](const Ref<Entity>& each) { return each && !each->IsDead(); });
}

void Character::SetCurrentTarget(const Ref<Entity>& entity) {
    if (!entity) Log::Info("Never use SetCurrentTarget with a NULL characterToAttack. Use ResetAttackTarget instead");
    CurrentAttackTarget = entity;
    // AttackBeginPhase compares the next target with this one to tell a repeated strike from a
    // fresh one, so it has to make that test before calling here.
    _lastCharacterTarget = entity.As<Character>();
}

bool Character::IsTargetingHero() const {
    if (!IsWaitingToAttack() || CurrentCellAttackTarget) return false;
    if (!IsMonster()) return true;
    if (!CurrentCell()) return false;
    // A charge needs a clear way through to the first layer, while other attacks without an area
    // are not stopped by what stands between.
    if (!IsAreaAttack()) return !IsChargedAttack() || !FindObstacleInward(GridCircle::FirstLayer);
    // The reach counts layers from 0, so a reach of 2 covers the hero from layers 0 and 1 but not
    // from layer 2.
    return CurrentCell()->Layer < Kind().BreathReach;
}

Cell* Character::FindObstacleInward(int lastLayer) const {
    // Starts one cell inward, so the character's own cell is never its obstacle. The search
    // includes lastLayer and ends with null when the cells run out or that layer is passed.
    for (Cell* cell = CurrentCell()->Center(); cell && cell->Layer >= lastLayer; cell = cell->Center()) {
        if (cell->IsOccupied() || cell->ContainsTraps()) return cell;
    }
    return nullptr;
}

void Character::SetAttackingPhase(const Ref<CharacterAttackingPhase>& attackingPhase) {
    if (_attackingPhase && attackingPhase && IsHero()) {
        Log::Error("{} Previous phase ({}) wasn't destroyed properly. Replacing with: {}. weapon: {}", ToString(),
                   TypeName(typeid(*_attackingPhase)), TypeName(typeid(*attackingPhase)), GetCurrentWeaponId());
    }
    // The old phase leaves its node before its reference is replaced. Passing null simply clears
    // the phase.
    if (_attackingPhase) _attackingPhase->RemoveFromNode();
    _attackingPhase = attackingPhase;
}

void Character::SetCastingSpellPhase(const Ref<CharacterCastingPhase>& castingPhase) {
    if (_castingPhase) _castingPhase->RemoveFromNode();
    _castingPhase = castingPhase;
}

void Character::OnCasting() {
    if (_castingPhase) _castingPhase->StartPhase();
}

void Character::StartAttack() {
    if (PendingCharacterTargets.empty()) return Log::Warning("{} has no target to attack", ToString());
    if (IsHero()) {
        // The starting position is the home that IsAtHome measures against. For a hero it is the
        // centre of the board at its present depth, for others their cell, or where they stand if
        // they have none.
        _startingPos = {0, 0, GetPosition().z};
    } else {
        _startingPos = CurrentCell() ? CurrentCell()->ToMapPos() : GetPosition();
    }
    AttackBeginPhase(PendingCharacterTargets.front());
}

void Character::HandleAttackState() {
    // Nothing happens while a target is current, so the queue advances one strike at a time.
    if (CurrentAttackTarget || PendingCharacterTargets.empty()) return;
    if (IsDead()) Log::Warning("Character shouldn't have other pending target when dead...");
    AttackBeginPhase(PendingCharacterTargets.front());
}

// The target is a copy: callers pass the front of the pending targets, which RemovePendingTarget erases.
void Character::AttackBeginPhase(Ref<Entity> target) {  // NOLINT(performance-unnecessary-value-param)
    // Taken off the list before the strike, so that HasPendingAliveTargets speaks of later strikes
    // alone. TakeDamage relies on that to report whether this was the attacker's last target.
    RemovePendingTarget(target);
    if (!target || target->IsDead()) {
        if (CurrentAttackTarget) Log::Warning("AttackBeginPhase was expecting a null current attack target");
        ResetAttackTarget();
        // With the last target gone, no blow is left to end the attack.
        if (PendingCharacterTargets.empty() && IsAttacking) return OnAttackFinished(nullptr);
        // Goes on to the next entry. The two methods call each other, but each round has removed
        // one entry, so the recursion ends with the list.
        return HandleAttackState();
    }

    // The target is not null at this point, so a match means that the last target is set and the
    // branch below may read it. Striking the same character again after it has teleported counts
    // as a counter-attack, and a different target ends one.
    if (target != _lastCharacterTarget) {
        _isCounterAttacking = false;
    } else if (_lastCharacterTarget->HasTeleported()) {
        _isCounterAttacking = true;
    }
    SetCurrentTarget(target);

    const Aim aim = IsChargedThroughtAttack() && CurrentCell() ? AimThroughTheCentre() : TakeAim(*target);
    PlanApproach(aim);
    // A breath that a push has turned keeps its facing. Breathe sets the direction back to Center,
    // so the next attack looks at its aim again.
    const bool wasTurnedByPush = IsAreaAttack() && _areaAttackDirection != PushDirection::Center;
    if (!wasTurnedByPush) LookAt(aim.Point);
    // Sent last, when the target, the approach and the facing are already in place for the state
    // that handles it.
    FSM.OnMessage(CharacterStateMessage::CharacterAttackBegin);
}

Character::Aim Character::AimThroughTheCentre() {
    // The caller has checked that there is a current cell. The nearest trap on the way inward
    // stops the charge; with none, it runs on to the opposite cell.
    Cell* trapped = CurrentCell()->Center();
    while (trapped && !trapped->ContainsTraps()) trapped = trapped->Center();
    CurrentCellAttackTarget = trapped ? trapped : CurrentCell()->GetOppositeCell();
    return {.Point = CurrentCellAttackTarget->ToMapPos(), .IsAtTrap = trapped != nullptr};
}

Character::Aim Character::TakeAim(Entity& target) {
    // A cell chosen earlier takes precedence over the target itself.
    Aim aim = CurrentCellAttackTarget ? Aim::At(*CurrentCellAttackTarget) : Aim{target.GetPosition(), target};
    if (!IsChargedAttack() || !CurrentCell()) return aim;

    const Cell* aimedCell = CurrentCellAttackTarget ? CurrentCellAttackTarget : target.CurrentCell();
    // The added 1 leaves the aimed cell out of the search, or its own occupant would count as an
    // obstacle. A target without a cell is taken to be at layer -1, so the search then runs down
    // to layer 0.
    Cell* obstacle = FindObstacleInward((aimedCell ? aimedCell->Layer : HeroLayer) + 1);
    if (!obstacle) return aim;

    CurrentCellAttackTarget = obstacle;
    aim = Aim::At(*obstacle);
    // The search returns cells that are occupied or hold traps, so one without an occupant must
    // hold a trap, and taking the front of its traps below is valid.
    aim.IsAtTrap = !aim.Victim;
    if (aim.IsAtTrap) Events().AttackTrapBlockedEvent.Raise(*this, *obstacle->OccupiedByTraps().front());
    return aim;
}

// The approach stops short of what it strikes, and there is none for an attacker that is close enough already.
void Character::PlanApproach(const Aim& aim) {
    const bool involvesHero = IsHero() || (aim.Victim && aim.Victim->IsHero());
    // Two distances are at work: stopDistance says when the attacker is near enough to stay put,
    // and holdBack how far short of its aim the run ends. A monster charging the hero from 3 away
    // holds back 1, so its run ends 2 away from its start.
    const float stopDistance = involvesHero && !aim.IsAtTrap ? 0.45f : 0.225f;
    float holdBack = IsMonster() && IsChargedAttack() && !aim.IsAtTrap ? 1 : 0.5f;
    // A charge that meets no trap runs the whole way to the opposite cell.
    if (IsChargedThroughtAttack() && !aim.IsAtTrap) holdBack = 0;

    Vec2 end = aim.Point;
    float depth = 0;
    if (Kind().LeapsOntoTheHero) {
        // A leap ends at the centre whatever the aim was, and the depth is set 0.2 below that of
        // the victim, or of the aimed point when there is no victim.
        end = Vec2(0);
        depth = (aim.Victim ? aim.Victim->GetPosition() : aim.Point).z - 0.2f;
        holdBack = 0.2f;
    }

    const Vec2 position = GetPositionXY();
    // The small tolerance lets a distance that equals stopDistance but for rounding still count as
    // far enough to hold back.
    if (glm::distance(position, end) >= stopDistance - 1e-6f) end -= DirectionBetween(position, end) * holdBack;
    _attackingTargetPos = {end, depth};
    // Measured to the shortened end. A hero 0.6 from a monster holds back 0.5, which leaves 0.1.
    // That is less than 0.45, so it gets no direction and strikes from where it stands.
    _movementDirection = glm::distance(position, end) < stopDistance ? Vec2(0) : DirectionBetween(position, end);
}

void Character::OnAttacking() {
    if (!_attackingPhase) {
        Log::Error("{}.OnAttacking() has a null AttackingPhase! CurrentWeapon = {}", ToString(), GetCurrentWeaponId());
        // Without a phase nothing would carry the blow through, so the attack is ended here and
        // the character is not left in the middle of it.
        return OnAttackFinished(CurrentAttackTarget.As<Character>());
    }
    // GetDamage reads this count and applies the rate for later strikes from the second one on.
    ++_attackCount;
    // MakeHit passes this place on as the contact point, and a dodging target steps away from it.
    _lastJumpPosition = GetPosition();

    // The others warn their target from the top of their jump.
    const bool strikesWithoutJump = IsRangedAttack() || Kind().StrikesWithoutJump();
    if (strikesWithoutJump && CurrentAttackTarget && !IsKunaiWeapon()) {
        CurrentAttackTarget->OnIncomingAttack(*this, _comboCount);
    }
    _attackingPhase->MoveTowardOpponent();
}

void Character::OnAttackFinished(const Ref<Character>& lastCharacterAttacked) {
    if (lastCharacterAttacked) lastCharacterAttacked->OnIncomingAttackFinished();
    ResetAttackTarget();
    // With strikes still to come the character keeps its place, and HandleAttackState takes up the
    // next one. A dead attacker goes on and has its list cleared.
    if (!IsDead() && HasPendingAliveTargets()) return;

    ResetAttackTargets();
    // The dead are given no new state, and neither is a kunai wielder still in its jump.
    if (IsDead() || (IsKunaiWeapon() && _attackingPhase && _attackingPhase->IsJumping())) return;

    // A charge that went through to the other side is not sent back.
    if (!IsChargedThroughtAttack()) SetHomeAsTarget();
    if (IsChargedAttack()) CanReturnsHomeBeInterupted = false;
    // A character already at its goal drops it here, so that it turns idle below in place of
    // starting a run.
    if (HasReachTarget()) ResetMovingTarget();

    if (HasTargetPos()) {
        FSM.GoToState(CharacterState::StateMoving);
    } else if (!IsIdle) {
        FSM.GoToState(CharacterState::StateIdle);
        if (CanGoBackward() && CurrentCell() && CurrentCell()->Back()) LookAt(CurrentCell()->Back()->ToMapPos());
    }
}

void Character::PlayAttackLandingAnimation(Action onLandingCompleted, bool isAttackingTrap) {
    // The times build up in order: an area attack takes 0.75 seconds and others 0.4, a kind's own
    // time replaces either, and a trap cuts the result, for example from 0.4 to 0.06.
    float seconds = IsAreaAttack() ? 0.75f : 0.4f;
    if (Kind().LandingSeconds > 0) seconds = Kind().LandingSeconds;
    if (isAttackingTrap) seconds *= 0.15f;

    // A landing that is still springing back would pass its squash off as the scale to return to.
    _landingScaleTweener.Complete();
    const Vec2 scale = Pivot().LocalScale();
    // The squash is set at once and the tween eases it away. A monster with a ranged attack is not
    // squashed, but its tween still runs from the scale to the same scale, so the callback comes
    // after the same delay.
    if (!IsMonster() || !IsRangedAttack()) Pivot().SetLocalScale(scale * Vec2(1.15f, 0.85f));
    _landingScaleTweener = Tweens::Scale(Pivot(), scale, seconds).OnComplete(std::move(onLandingCompleted));
}

void Character::MaybeThrowProjectiles(int damage, const Ref<Entity>& targetEntity, Vec3 targetPos,
                                      float groundDuration) {
    // A weapon's projectile comes before the breath, so an area attacker that has one throws it
    // and does not breathe. The damage and the target are used by the breath alone.
    if (const Ref<Node> projectile = CharacterVisual::GetWeaponProjectile(GetWeaponSpriteName())) {
        Routines::Start(projectile.Get(), ProjectileCR(projectile, targetPos, groundDuration));
    } else if (IsAreaAttack()) {
        Breathe(damage, targetEntity);
    }
}

void Character::Breathe(int damage, const Ref<Entity>& targetEntity) {
    const AttackAreaType areaType = GetAttackAreaType();
    const char* effectPath = areaType == AttackAreaType::Icebreath     ? "GameFX/FXIce"
                             : areaType == AttackAreaType::KingPhantom ? "GameFX/FXBlueFlame"
                                                                       : "GameFX/FXFlames";
    const Ref<BreathFX> breath =
        BreathFX::Create(*this, damage, targetEntity, effectPath, areaType, Events(), _areaAttackDirection);
    breath->GetNode().SetParent(Pivot(), Keep::World);
    // The direction of a push holds for one breath.
    _areaAttackDirection = PushDirection::Center;
}

// The projectile owns the routine, and flies on when its thrower is gone.
Routine Character::ProjectileCR(Ref<Node> projectile, Vec3 targetPos, float groundDuration) {
    // All that is needed from the thrower is read before the first wait. After that the routine
    // touches its own locals and arguments, and a new line that reads a member further down would
    // break this.
    const Ref<CharacterEvents> events = _characterEvents;
    const Node* landingEffect = CharacterVisual::GetWeaponProjectileLandFX(GetWeaponSpriteName());
    const Vec3 start = GetPosition();
    projectile->SetPosition(start);
    // Hidden at the start for 0.05 seconds, then in flight for 0.1 and at rest for 0.05 before it
    // is destroyed.
    projectile->SetActive(false);
    co_await Seconds(0.05f);

    projectile->SetActive(true);
    co_await Tweens::Move(projectile, targetPos, 0.1f);
    if (events) events->ProjectileLandedEvent.Raise(start, targetPos, landingEffect, groundDuration);
    co_await Seconds(0.05f);
    projectile->Destroy();
}

}  // namespace pelrook
