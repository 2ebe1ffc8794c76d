/*
 * Turns the pivots of an attack area into falling traps. Init wears the weapon, has a hidden trap
 * built over two rings of cells for each usable pivot, and hands the remaining touched entities to
 * those traps. The falls are staggered, and their start and end call the hooks by which bombs,
 * chestnuts and rocks differ. A timer then marks the traps as handled, which IsOver waits for. The
 * order of the trap list sets both the delays and the sharing of targets.
 */
#include "characters/attacks/TrapPhases.h"

#include "characters/Character.h"
#include "characters/attacks/IBattlefield.h"
#include "characters/traps/Traps.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/weapons/WeaponShapes.h"
#include "common/utils/CollectionUtils.h"
#include "common/utils/RoutineExtensions.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "player/events/GameEvents.h"

namespace pelrook {
namespace {

using Kind = CharacterAttackingPhaseTraps::Kind;

// These are not const because their counters change: every attack of a kind refers to the same
// object. The first bomb attack names its group Bombs_0 and the next one Bombs_1, while the single
// traps are counted separately.
Kind bombs{"Bomb", "Bombs_", "Bomb_", 2, 1.35f, 0.22f, 0.42f};
Kind chestnuts{"Chestnuts", "Chestnuts_", "Chestnut_", 2, 1.35f, 0.22f, 0.42f};
// With a height of 0 the fall moves nothing and serves only as a timer of 0.45 seconds, during
// which the shot is played.
Kind rocks{"Rock", "Rocks_", "Rock_", 1, 0, 0.45f, 0.65f};

// The outer ring first, from left to right.
std::vector<Cell*> CellsCoveredFrom(const Cell& anchor, int width) {
    // A width of 2 gives four cells: columns 0 and 1 of the ring behind the anchor, then columns 0
    // and 1 of the anchor's own ring. The anchor must have a cell behind it, which ThrowAt checks
    // first.
    std::vector<Cell*> cells;
    for (const Cell* first : {static_cast<const Cell*>(anchor.Back()), &anchor}) {
        for (int column = 0; column < width; ++column) cells.push_back(first->GetCellAround(column));
    }
    return cells;
}

Vec3 MiddleOf(const std::vector<Cell*>& cells) {
    // Cells at (1, 2), (3, 2), (1, 4) and (3, 4) sum to (8, 12), so the middle is (2, 3). The list
    // must not be empty, as the sum is divided by its size.
    Vec2 sum(0);
    for (const Cell* cell : cells) sum += Vec2(cell->ToMapPos());
    const Vec2 middle = sum / static_cast<float>(cells.size());
    return {middle, GridCircle::GetPositionZ(middle)};
}

}  // namespace

CharacterAttackingPhaseTraps& CharacterAttackingPhaseTraps::Init(IBattlefield& battlefield, Character& character,
                                                                 const WeaponShapes& weaponShapes, GridCircle& grid) {
    _character = character;
    _battlefield = battlefield;
    FaceAttackArea(weaponShapes);
    character.WeaponTakingDamage(1);

    // The traps have to be thrown first: sharing out the extra targets relies on the trap list and
    // the covered cells that this fills.
    ThrowAt(weaponShapes.GetExtraPivotPos(), grid);
    ShareOutExtraTargets(
        GetWeaponTouchedEntitiesWithColliderIndexes(weaponShapes, {Character::MonsterTag, Character::NPCTag}));
    // Every kind falls in less time than its spacing, so the last trap has landed by then. Two
    // bombs give 0.84 seconds, while the second starts at 0.42 and lands at 0.64. Without traps
    // the delay is zero.
    RoutineExtensions::Execute(this, _kind.Spacing * static_cast<float>(_traps.size()), [this] {
        _areTrapsHandled = true;
        OnTrapsHandled();
    });
    return *this;
}

void CharacterAttackingPhaseTraps::ThrowAt(const std::vector<Vec3>& pivots, GridCircle& grid) {
    if (pivots.empty()) OnNoPivot();
    const std::string groupName = _kind.GroupPrefix + std::to_string(_kind.GroupCount++);
    const Cell* anchor = nullptr;
    for (const Vec3 pivot : pivots) {
        // The anchor of the previous pivot is passed along for kinds that line their traps up; the
        // default choice ignores it.
        anchor = ChooseAnchor(grid.GetCell(pivot), anchor);
        if (anchor && anchor->Back()) {
            Throw(CellsCoveredFrom(*anchor, _kind.Width), groupName);
        } else {
            Log::Warning("{} has dropped on an invalid cell, which should not happen", _kind.Name);
            // Cleared so that the next pivot starts from its own cell instead of continuing from a
            // place that got no trap.
            anchor = nullptr;
        }
    }
}

void CharacterAttackingPhaseTraps::Throw(const Cells& cells, const std::string& groupName) {
    const Ref<Trap> trap = Instantiate<Trap>(fmt::format("MapObjects/{}Object", _kind.Name), _battlefield->GetNode());
    Node& node = trap->GetNode();
    node.Name = _kind.TrapPrefix + std::to_string(_kind.TrapCount++);
    // Hidden until Reveal, since a trap may wait for its turn: bombs and chestnuts show when their
    // fall starts, rocks when they land.
    node.SetActive(false);
    node.SetPosition(MiddleOf(cells));
    // Only the inner pivot is lifted. The node stays on the ground, and so does the shadow
    // attached to it below.
    trap->MovingPivot->SetLocalY(_kind.Height);
    trap->Setup(groupName, *_character, Events());

    const Ref<Node> shadow = Instantiate(fmt::format("MapObjects/{}Shadow", _kind.Name), node);
    shadow->Name = "Shadow";
    shadow->SetLocalPosition(Vec3(0, 0, 0.2f));

    // Taken before the trap is added, so the first trap has index 0 and falls without delay.
    const int index = static_cast<int>(_traps.size());
    _traps.push_back(trap);
    CollectionUtils::AddRange(_coveredCells, cells);
    OnThrown(*trap, cells, index);
    // The third bomb, index 2, starts at 0.84 seconds and lands at 1.06. The callbacks run after
    // this method has returned, so they capture the trap reference and the cells by copy.
    Tweens::LocalMoveY(trap->MovingPivot, 0, _kind.FallDuration)
        .Eased(Ease::InQuad)
        .Delayed(_kind.Spacing * static_cast<float>(index))
        .OnStart(this, [=, this] { OnFallStarted(*trap, cells); })
        .OnComplete(this, [=, this] { OnLanding(*trap); });
}

// Whoever the area touched beside the traps' cells is left to the trap of the polygon that touched it.
// A copy, which it trims; tidy does not see the change made through the binding.
void CharacterAttackingPhaseTraps::ShareOutExtraTargets(
    std::map<int, Entities> touched) const {  // NOLINT(performance-unnecessary-value-param)
    const int trapCount = static_cast<int>(_traps.size());
    for (auto& [index, entities] : touched) {
        // Checked against the cells of all the traps, not just the one with this index, so nobody
        // standing on a trap's cells is also handed over as an extra target.
        std::erase_if(entities, [this](const Ref<Entity>& entity) {
            return CollectionUtils::Contains(_coveredCells, entity->CurrentCell());
        });
        // The polygon's index is used as the trap's: those touched by polygon 1 go to the second
        // trap. An index beyond the list has no trap to take them, and the hook is told only if
        // someone is left.
        if (index < trapCount) {
            _traps[index]->AddExtraEntityTarget(entities);
        } else if (!entities.empty()) {
            OnNoTrapForTargets(index, trapCount, static_cast<int>(entities.size()));
        }
    }
}

void CharacterAttackingPhaseTraps::Reveal(Trap& trap) const {
    trap.SetActive(true);
    _battlefield->AddTrap(trap);
}

void CharacterAttackingPhaseTraps::Settle(Trap& trap) const {
    trap.PlayAnim(fmt::format("{}Landing", _kind.Name));
    trap.CheckCollision();
}

GameEvents& CharacterAttackingPhaseTraps::Events() const {
    return _battlefield->Events();
}

// ---- Bombs

CharacterAttackingPhaseBomb::CharacterAttackingPhaseBomb() : CharacterAttackingPhaseTraps(bombs) {}

void CharacterAttackingPhaseBomb::OnFallStarted(Trap& trap, const Cells& cells) {
    // A bomb is given its cells when its fall begins, whereas chestnuts and rocks get theirs as
    // soon as they are thrown.
    trap.OnDrop(cells, Trap::Forever);
    Reveal(trap);
}

void CharacterAttackingPhaseBomb::OnLanding(Trap& trap) {
    Events().BombDropEvent.Raise();
    Settle(trap);
}

// ---- Chestnuts

CharacterAttackingPhaseChestnuts::CharacterAttackingPhaseChestnuts() : CharacterAttackingPhaseTraps(chestnuts) {}

Cell* CharacterAttackingPhaseChestnuts::ChooseAnchor(Cell* pivotCell, const Cell* previous) const {
    // Each further patch starts one patch width along the ring from the last: an anchor in column
    // 3 is followed by one in column 5, so the patches cover columns 3 to 4 and 5 to 6. The
    // pivot's own cell counts only for the first patch or after a failed one.
    return previous ? previous->GetCellAround(chestnuts.Width) : pivotCell;
}

void CharacterAttackingPhaseChestnuts::OnThrown(Trap& trap, const Cells& cells, int /*index*/) {
    trap.OnDrop(cells, 2);
}

void CharacterAttackingPhaseChestnuts::OnFallStarted(Trap& trap, const Cells& /*cells*/) {
    Reveal(trap);
}

void CharacterAttackingPhaseChestnuts::OnLanding(Trap& trap) {
    Events().ChestnutsDropEvent.Raise();
    Settle(trap);
}

void CharacterAttackingPhaseChestnuts::OnNoTrapForTargets(int index, int trapCount, int targetCount) const {
    Log::Warning(
        "(extra) character was touched by chestnut index {} while chestnuts count = {} can't handle monsters (count) "
        "{}",
        index, trapCount, targetCount);
}

// ---- Rocks

CharacterAttackingPhaseSlingshot::CharacterAttackingPhaseSlingshot() : CharacterAttackingPhaseTraps(rocks) {}

void CharacterAttackingPhaseSlingshot::OnThrown(Trap& trap, const Cells& cells, int index) {
    // The cast relies on the rock template carrying a Rock. Successive rocks get delays of 0, 0.2
    // and 0.4 seconds.
    static_cast<Rock&>(trap).SetJumpDelay(0.2f * static_cast<float>(index));
    trap.OnDrop(cells, 0);
}

void CharacterAttackingPhaseSlingshot::OnFallStarted(Trap& trap, const Cells& /*cells*/) {
    StartRoutine(ShootCR(trap.GetNode().Position()));
}

Routine CharacterAttackingPhaseSlingshot::ShootCR(Vec2 target) {
    constexpr float DrawDuration = 0.2f;
    _character->PlayAnim(_character->GetAttackAnimation());
    co_await Seconds(DrawDuration);
    Events().SlingshotThrowEvent.Raise();

    const Ref<Node> stone = CharacterVisual::GetWeaponProjectile(_character->GetWeaponSpriteName());
    // Without a projectile only the flight is left out: the rock still lands, as its own tween
    // times it.
    if (!stone) co_return;
    stone->SetPosition(_character->GetPosition());
    // The flight lasts 0.45 - 0.2 = 0.25 seconds, so draw and flight together fill the rock's
    // fall. The stone is destroyed on arrival, just as the rock shows up in its place.
    Tweens::Jump(stone, {target, 0}, 0.7f, 1, rocks.FallDuration - DrawDuration)
        .OnComplete(stone.Get(), &Node::Destroy);
}

void CharacterAttackingPhaseSlingshot::OnLanding(Trap& trap) {
    // The trap has been inactive until now, so it is shown before its landing plays. Damage is
    // turned off last, after Settle has checked who is under the rock.
    Reveal(trap);
    Events().RockDropEvent.Raise();
    Settle(trap);
    static_cast<Rock&>(trap).DisableDamage();
}

void CharacterAttackingPhaseSlingshot::OnNoPivot() const {
    Log::Warning("CharacterAttackingPhaseSlingshot.init() issue... NO PIVOT returned..");
}

void CharacterAttackingPhaseSlingshot::OnNoTrapForTargets(int index, int trapCount, int targetCount) const {
    Log::Warning(
        "(extra) character was touched by rock index {} while rock count = {} can't handle monsters (count) {}", index,
        trapCount, targetCount);
}

void CharacterAttackingPhaseSlingshot::OnTrapsHandled() {
    // Each shot plays the attack animation, so the return to idle waits until the time for all the
    // rocks has run out.
    _character->PlayIdleAnim();
}

}  // namespace pelrook
