// How a character walks its pattern, waits to attack or to cast, and runs to a point.
#include "characters/Character.h"
#include "characters/visual/CharacterVisual.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace pelrook {
namespace {

// A radius and not an exact match, since a run made of fixed steps seldom lands right on its goal.
constexpr float ReachDistance = 0.12f;

}  // namespace

void Character::SetMovePatternState(MovePatternState state) {
    _movePatternState = state;

    // Both events go out on every change, with false as well as true, so that leaving a waiting
    // state is announced too.
    const bool waitsToAttack = state == MovePatternState::WaitingToAttack;
    Events().WaitingToAttackEvent.Raise(*this, waitsToAttack);
    _visual->SetWaitingToAttack(waitsToAttack, IsBombMode() ? ComputeDamage2() : GetDamage(),
                                IsBombMode() ? GetAttackType2() : GetAttackType());

    const bool waitsToCast = state == MovePatternState::WaitingToCastSpell;
    Events().WaitingToCastSpellEvent.Raise(*this, waitsToCast);
    _visual->SetWaitingToCastSpell(waitsToCast, GetSpellType(), GetSpellParamInt1());
}

void Character::SetMovingForward() {
    if (IsHero()) return;
    // What is left of the old path belongs to the former direction, so it goes before the state
    // changes.
    ClearDirectionToProcess();
    _wasGoingBackward = false;
    SetMovePatternState(MovePatternState::GoingForward);
}

void Character::SetMovingBackward() {
    if (IsHero()) return;
    ClearDirectionToProcess();
    // A character that cannot go backward has lost its path by now but keeps its state.
    if (!CanGoBackward()) return;
    if (IsGoingBackward()) Log::Warning("Monster was already going backward... This shouldn't be called twice");
    SetMovePatternState(MovePatternState::GoingBackward);
}

void Character::ResumeFormerDirection() {
    if (_wasGoingBackward) {
        SetMovingBackward();
    } else {
        SetMovingForward();
    }
}

bool Character::AttacksInPassing() const {
    return IsAreaAttack() || Kind().AttacksInPassing;
}

void Character::BeginWaiting(MovePatternState state) {
    // Noted before the new state replaces the old one, so that StopWaiting and
    // ResumeFormerDirection can pick the direction up again.
    _wasGoingBackward = IsGoingBackward();
    // Those that attack in passing keep the rest of their path and can walk on while they wait.
    if (!AttacksInPassing()) ClearDirectionToProcess();
    SetMovePatternState(state);
}

void Character::SetWaitingToAttack() {
    if (IsHero()) return;
    // The count rises on entering the wait and not on a repeated call, because the increment is
    // skipped when the character is already waiting. Passing the maximum is logged but does not
    // stop the wait.
    if (!IsWaitingToAttack() && ++_currentAttackAttemptCount > AttackAttemptCountMax()) {
        Log::Warning(
            "SetWaitingToAttack() - {}: _currentAttackAttemptCount ({}) should NEVER be bigger than "
            "AttackAttemptCountMax ({}), is dead? {}",
            ToString(), _currentAttackAttemptCount, AttackAttemptCountMax(), IsDead());
    }
    BeginWaiting(MovePatternState::WaitingToAttack);
}

void Character::SetWaitingToCastSpell() {
    if (!IsHero()) BeginWaiting(MovePatternState::WaitingToCastSpell);
}

void Character::StopWaiting(bool mayGoBackward) {
    ResetAttackTarget();
    ResetAttackAttemptCount();
    // On the first layer a character turns back even if it came there going forward.
    if (mayGoBackward && (_wasGoingBackward || (CurrentCell() && CurrentCell()->IsFirstLayer()))) {
        SetMovingBackward();
    } else {
        SetMovingForward();
    }
}

void Character::CancelWaitingToAttack() {
    if (!IsWaitingToAttack()) {
        return Log::Warning("CancelWaitingToAttack() should not be called when not currently waiting for an attack");
    }
    if (_currentAttackAttemptCount == 0) {
        Log::Info("{}. _currentAttackAttemptCount should not be equal to zero if we are waiting to attack...",
                  ToString());
    }
    StopWaiting(CanGoBackward());
}

void Character::CancelWaitingToCastSpell() {
    if (!IsWaitingToCastSpell()) {
        return Log::Warning(
            "CancelWaitingToCastSpell() should not be called when not currently waiting for casting a spell");
    }
    StopWaiting(true);
}

void Character::ResetAttackAttemptCount() {
    // Strikes still pending may be aimed at this cell, so it is kept until the list is empty.
    if (PendingCharacterTargets.empty()) CurrentCellAttackTarget = nullptr;
    _currentAttackAttemptCount = 0;
    _areaAttackDirection = PushDirection::Center;
}

void Character::MoveToPath(MoveDirections directions) {
    _directionToProcess = std::move(directions);
    // A leading Skip is used up by doing nothing this time, and the rest of the path waits for the
    // next call. The test for ongoing movement comes first because front needs a list that is not
    // empty.
    if (HasOngoingMovement() && _directionToProcess.front() == MoveDirection::Skip) {
        _directionToProcess.erase(_directionToProcess.begin());
    } else {
        MaybeProcessNextMovement();
    }
}

bool Character::MaybeProcessNextMovement() {
    // Checked again before each step, from the cell the character is in now.
    _directionToProcess = GridCircle::ValidatePath(CurrentCell(), _directionToProcess);
    if (!HasOngoingMovement()) return false;

    const MoveDirection step = _directionToProcess.front();
    _directionToProcess.erase(_directionToProcess.begin());
    // The Skip has already been taken off the path, so it costs one turn and no more.
    if (step == MoveDirection::Skip) return false;

    // Validation has left only steps that stay on the board.
    Cell& next = *CurrentCell()->GetCellFrom(step);
    _lastMoveDirection = step;
    // The new cell is taken at once, while the body is still on its way there.
    SetCurrentCell(&next);
    // A trap ends the path, but the step onto its cell is still made.
    if (next.ContainsTraps()) ClearDirectionToProcess();
    SetMovingTargetPos({Vec2(next.ToMapPos()), GetPosition().z});
    LookAt(next.ToMapPos());
    return true;
}

void Character::ResumeMovementPause() {
    // A path that would end in the present cell is dropped, so the character does not walk out
    // just to come back.
    if (GridCircle::FindCell(CurrentCell(), _directionToProcess) == CurrentCell()) {
        ClearDirectionToProcess();
    } else {
        MaybeProcessNextMovement();
    }
}

void Character::SetMovingTargetPos(Vec3 position) {
    _moveToPos = position;
    _movementDirection = DirectionBetween(GetPositionXY(), position);
    // No direction means that there is no way left to go, so the goal is dropped rather than kept
    // with nothing to move toward it.
    if (_movementDirection == Vec2(0)) ResetMovingTarget();
}

void Character::ResetMovingTarget() {
    _moveToPos.reset();
    _movementDirection = Vec2(0);
    // The origin is the centre of the board, so one that goes forward faces inward again after its
    // step.
    if (IsGoingForward()) LookAt(Vec2(0));
}

void Character::UpdateMovementDirection() {
    // Within reach the old direction is kept, so the last small step does not swing the character
    // round.
    if (_moveToPos && !HasReachTarget()) _movementDirection = DirectionBetween(GetPositionXY(), *_moveToPos);
}

bool Character::HasReach(Vec2 position) const {
    return glm::distance(GetPositionXY(), position) <= ReachDistance;
}

bool Character::IsAtHome() const {
    // Standing on the spot is not enough: a character that is about to run somewhere else is not
    // at home.
    return (!_moveToPos || *_moveToPos == _startingPos) && HasReach(_startingPos);
}

void Character::OnMoving() {
    if (IsKunaiWeapon()) return;
    // Aimed anew at each step: one that a dodge has put off its line would otherwise run past the target for ever.
    UpdateMovementDirection();
    // The fixed step, once a frame, is the pace that the game is tuned to.
    SetPosition(GetPositionXY() + _movementDirection * RunningSpeed() * Clock::FixedStep);
}

void Character::OnTargetReached() {
    _lastMoveDirection = MoveDirection::None;
    Events().TargetReachedEvent.Raise(*this);
}

void Character::SetPositionAtTarget() {
    // Closes the last gap, as a goal counts as reached from up to 0.12 away.
    if (_moveToPos) SetPosition(*_moveToPos);
}

void Character::OnPreMove() {
    // The routine writes to the flag through this pointer, so the flag must live as long as the
    // routine runs.
    StartRoutine(MoveStageCR(OnPreMoveCR(), &_isPreMoveOver));
}

void Character::OnPostMove() {
    StartRoutine(MoveStageCR(OnPostMoveCR(), &_isPostMoveOver));
}

Routine Character::MoveStageCR(Routine stage, bool* isOver) {
    *isOver = false;
    // The flag stays false until the whole stage has ended, however many waits it contains.
    co_await stage;
    *isOver = true;
}

Routine Character::OnPreMoveCR() {
    // Makes this a coroutine with nothing to wait for, so the stage is over as soon as it has run.
    co_return;
}

Routine Character::OnPostMoveCR() {
    co_return;
}

}  // namespace pelrook
