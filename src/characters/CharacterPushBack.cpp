// What a hit does to where a character stands: the push, the collisions on its way, and the attack that it spoils.
#include "characters/Character.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "player/heroes/WeaponData.h"

namespace pelrook {
namespace {

constexpr float SecondsPerCell = 0.15f;

// Two bodies touch half a cell before the pushed one arrives.
constexpr float CollisionLead = SecondsPerCell / 2;

Routine AfterCR(float seconds, Action action) {
    if (seconds > 0) co_await Seconds(seconds);
    action();
}

Routine AtEndOfFrameCR(Action action) {
    co_await EndOfFrame();
    action();
}

PushDirection PickDirection() {
    constexpr PushDirection Choices[] = {PushDirection::Right, PushDirection::Left, PushDirection::Center,
                                         PushDirection::Back};
    return Choices[Random::Range(0, 4)];
}

}  // namespace

void Character::OnDamageTaken(int pushBackLayerCount) {
    if (IsComboTeleporting || (IsChest() && !ShakeChest())) return;
    const Push push =
        pushBackLayerCount == 0 && !IsChest() ? std::exchange(_nextPushBack, {}) : Push{pushBackLayerCount};
    if (IsHero() || IsDead() || !CurrentCell()) return;

    if (push.CellCount > 0 || _lastReceivedAttackType == AttackType::Area) PushAway(push);
    if (!CurrentCell()) return Log::Info("{}'s current cell is null, can't push back...", ToString());

    const int layer = CurrentCell()->Layer + (push.Direction == PushDirection::Back ? push.CellCount : 0);
    if (!CanCancelAttack(layer)) return;
    if (AttacksInPassing()) {
        ResumeFormerDirection();
    } else {
        SetMovingBackward();
    }
    ResetAttackAttemptCount();
}

// False when it has nowhere to rock to.
bool Character::ShakeChest() {
    if (!CurrentCell() || CurrentCell()->IsLastLayer()) return true;
    const Cell* behind = GetBackCell(*CurrentCell(), PushDirection::Back);
    if (!behind) {
        Log::Warning("OnDamageTaken() fail to found a proper backCell for CHEST...");
        return false;
    }
    Slide(behind->ToMapPos(), SecondsPerCell).Looped(2, LoopType::Yoyo);
    return true;
}

void Character::PushAway(Push push) {
    const auto [destination, steps] = FindPushDestination(push);
    if (destination == CurrentCell()) return;
    PushBack(destination->ToMapPos(), destination, {}, static_cast<float>(steps) * SecondsPerCell, push.Direction);
}

// With the number of free cells on the way there.
std::pair<Cell*, int> Character::FindPushDestination(Push push) const {
    Cell* reached = CurrentCell();
    if (_lastReceivedAttackType == AttackType::Area)
        return {Random::Value() < 0.5f ? reached->Right() : reached->Left(), 1};
    if (push.Direction == PushDirection::Back && reached->IsLastLayer()) return {reached->Right(), 1};

    int steps = 0;
    for (; steps < push.CellCount; ++steps) {
        const bool isAtEdge = (push.Direction == PushDirection::Back && reached->IsLastLayer()) ||
                              (push.Direction == PushDirection::Center && reached->IsFirstLayer());
        Cell* next = isAtEdge ? nullptr : GetBackCell(*reached, push.Direction);
        if (!next) break;

        const Ref<Entity> occupant = next->OccupiedBy();
        if (occupant && !occupant->IsCharacter()) break;
        if (occupant != this && IsInTheWay(occupant)) return {next, steps};
        reached = next;
    }
    return {reached, steps};
}

Cell* Character::GetBackCell(Cell& cell, PushDirection pushDirection) const {
    // One that is walking sideways is pushed back the way it came.
    if (_lastMoveDirection == MoveDirection::Right) return cell.Left();
    if (_lastMoveDirection == MoveDirection::Left) return cell.Right();

    switch (pushDirection == PushDirection::Any ? PickDirection() : pushDirection) {
        case PushDirection::None: return &cell;
        case PushDirection::Center: return cell.Center();
        case PushDirection::Left: return cell.Left();
        case PushDirection::Right: return cell.Right();
        default: return cell.Back();
    }
}

Tween Character::Slide(Vec2 toPos, float seconds) {
    _dodgeTweener.Complete();
    _pushBackTweener.Complete();
    _pushBackTweener = Tweens::Move(Pivot(), toPos, seconds)
                           .Eased(Ease::Linear)
                           .Unscaled()
                           .OnUpdate(this, &Character::OnUpdatePushBack);
    return _pushBackTweener;
}

void Character::PushBack(Vec2 toPos, Cell* nextCell, const Action& onContinue, float animDurationSec,
                         PushDirection pushDirection) {
    Slide(toPos, animDurationSec);
    if (!nextCell || nextCell == CurrentCell()) return;

    _pushDestination = nextCell;
    const Action arrive{this, [=, this] { PushBack_SetCurrentCell(pushDirection, nextCell, onContinue); }};
    const Ref<Character> occupant = nextCell->OccupiedBy().As<Character>();
    if (occupant && !occupant->IsMakingWay() && CurrentCell()) {
        const Action collide{
            this, [=, this, from = CurrentCell()] { ShoveOccupant(occupant, *from, *nextCell, arrive, onContinue); }};
        Routines::Start(this, AfterCR(animDurationSec - CollisionLead, collide));
    } else {
        Routines::Start(this, AtEndOfFrameCR(arrive));
    }
}

// A dead one, or one that is leaving, does not stop anybody.
bool Character::IsInTheWay(const Ref<Entity>& occupant) {
    const Ref<Character> character = occupant.As<Character>();
    return character && !character->IsDead() && !character->IsMakingWay();
}

// The pusher takes the cell only once the occupant has left it, so a row of them moves up from its far end. The
// occupant may have gone in the meantime, and then there is nothing to run into.
void Character::ShoveOccupant(const Ref<Character>& occupant, const Cell& from, Cell& nextCell, const Action& arrive,
                              const Action& onContinue) {
    const auto isInTheWay = [&] { return IsInTheWay(occupant) && occupant->CurrentCell() == &nextCell; };
    if (isInTheWay()) {
        occupant->TakeDamage({.Attacker = this,
                              .Damage = RoundToInt(0.5f * static_cast<float>(_lastDamageReceived)),
                              .ContactPoint = _lastJumpPosition,
                              .Type = AttackType::CharacterPushBack});
        // As after a trap's blow: a phantom that slipped it must not count the next real blow as slipped too.
        occupant->OnIncomingAttackFinished();
    }

    Cell* destination = isInTheWay() && CurrentCell() ? FindShoveDestination(from, nextCell) : nullptr;
    if (!destination) {
        Routines::Start(this, AtEndOfFrameCR(arrive));
    } else if (occupant->IsChest()) {
        // A chest does not give way: the pusher bounces back onto its own cell.
        Slide(CurrentCell()->ToMapPos(), SecondsPerCell);
        onContinue();
    } else {
        occupant->PushBack(destination->ToMapPos(), destination, arrive, SecondsPerCell, PushDirection::None);
    }
}

// Along the line of the push, from the cell that it started from.
Cell* Character::FindShoveDestination(const Cell& own, const Cell& nextCell) const {
    if (nextCell.Layer == own.Layer) return nextCell.IsRightOf(own) ? nextCell.Right() : nextCell.Left();
    if (nextCell.IsLastLayer()) return nextCell.Right();
    if (nextCell.Column == own.Column) return nextCell.Layer > own.Layer ? nextCell.Back() : nextCell.Center();
    Log::Warning("Issue while pushing back {}... setCurrentCell() won't be called!!", ToString());
    return nullptr;
}

void Character::PushBack_SetCurrentCell(PushDirection pushDirection, Cell* nextCell, const Action& onContinue) {
    if (_pushDestination == nextCell) _pushDestination = nullptr;
    if (IsDead() || !nextCell || !CurrentCell()) return onContinue();
    if (IsMonster() && IsWaitingToAttack()) ReAim(pushDirection, *nextCell);
    SetCurrentCell(nextCell);
    onContinue();
    Events().PushedBackEvent.Raise(*this);
}

// A monster that has announced its attack carries it along: the blow falls as far off as the monster was pushed.
void Character::ReAim(PushDirection pushDirection, const Cell& nextCell) {
    const Cell& own = *CurrentCell();
    if (pushDirection != PushDirection::Left && pushDirection != PushDirection::Right) {
        const int ringsOutward = nextCell.Layer - own.Layer;
        if (ringsOutward == 0 || IsAreaAttack() || IsChargedAttack()) return;
        const int aimedLayer = CurrentCellAttackTarget ? CurrentCellAttackTarget->Layer : 0;
        const int layer = std::min(std::abs(ringsOutward) + aimedLayer - 1, GridCircle::LastLayer);
        CurrentCellAttackTarget = own.GetCell(layer, ringsOutward > 0 ? own.Column : own.GetOppositeCell()->Column);
        return;
    }
    if (!IsRangedAttack()) return;

    const int side = pushDirection == PushDirection::Left ? -1 : 1;
    LookAt(nextCell.GetCellAround(side)->ToMapPos());
    if (IsAreaAttack()) {
        _areaAttackDirection = pushDirection;
    } else {
        CurrentCellAttackTarget = nextCell.GetCellAround(side * (nextCell.Layer + 1));
    }
    SetStunTurn(1);
}

// The outermost first, and along the outer ring the foremost first, so that each finds the cell behind it already
// being left.
void Character::PushAllBack(std::vector<Ref<Character>> characters, int layerCount) {
    const auto place = [](const Ref<Character>& each) {
        const Cell* cell = each ? each->CurrentCell() : nullptr;
        return cell ? std::pair(cell->Layer, cell->Column) : std::pair(-1, -1);
    };
    std::ranges::stable_sort(characters, std::greater(), place);
    for (const Ref<Character>& character : characters) {
        if (character) character->OnDamageTaken(layerCount);
    }
}

bool Character::CanCancelAttack(int monsterLayer) {
    if (!IsWaitingToAttack() || !_lastDamageTakenByWeapon) return false;
    if (monsterLayer > 0 && Kind().BlowCallsOffItsAttack) return true;
    const auto* power = _lastDamageTakenByWeapon->FindPower<PowerCancelAttack>();
    return power && power->Execute(this);
}

void Character::FlyOffTheBoard() {
    const Vec2 position = GetPositionXY();
    PushBack(position + DirectionBetween(_lastAttackByPos, position) * 12.0f, nullptr, {}, 0.5f, PushDirection::Back);
}

}  // namespace pelrook
