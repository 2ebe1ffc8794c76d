/*
 * Runs one coroutine on a node of its own, which visits cell after cell, shows an effect, deals
 * damage and at last destroys the node. BreathAreaCR asks CellAt for the cell of each step and
 * passes it to CrossCellCR; where there is none, ReachTargetCR plays the centre instead. Attacker
 * and defender are tested again when a blow falls, since either may vanish during the waits.
 */
#include "characters/attacks/BreathFX.h"

#include "characters/Character.h"
#include "characters/traps/Trap.h"
#include "effects/AutoDestruct.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

namespace pelrook {
namespace {

constexpr float StepDuration = 0.1f;

// The first flame lasts 0.12 + 0.6 + 0.12 = 0.84 seconds and the later ones 0.78.
void PulseFlame(Node& flame, bool isFirst) {
    flame.SetLocalScale(0.5f);
    Sequence(&flame)
        .Append(Tweens::Scale(flame, 1.5f, 0.12f))
        .AppendInterval(isFirst ? 0.6f : 0.54f)
        .Append(Tweens::Scale(flame, 0.5f, 0.12f))
        .AppendCallback([&flame] { flame.SetActive(false); });
}

}  // namespace

Ref<BreathFX> BreathFX::Create(Character& attacker, int damage, const Ref<Entity>& target, std::string fxPath,
                               AttackAreaType areaType, CharacterEvents& characterEvents,
                               PushDirection breathDirection) {
    Ref<BreathFX> breath = Node::Create("Firebreath")->Add<BreathFX>();
    breath->_attacker = attacker;
    breath->_defender = target;
    breath->_events = characterEvents;
    breath->_damage = damage;
    breath->_fxPath = std::move(fxPath);
    breath->_areaType = areaType;
    breath->_breathDirection = breathDirection;
    // Comes after the fields are filled, because the routine reads them.
    breath->StartRoutine(breath->BreathAreaCR());
    characterEvents.BreathStartedEvent.Raise(areaType);
    return breath;
}

Routine BreathFX::BreathAreaCR() {
    const int steps = _areaType == AttackAreaType::KingPhantom ? 5 : 3;
    const Cell* start = _attacker->CurrentCell();
    for (int step = 0; start && step < steps; ++step) {
        if (const Cell* cell = CellAt(*start, step + 1)) {
            co_await CrossCellCR(cell, step);
        } else if (_defender) {
            co_await ReachTargetCR(start->GetCell(GridCircle::FirstLayer, start->Column), step);
        }
    }
    // The effects hang under this node and would vanish with it, so it outlives the last step: 0.3
    // + 0.6 = 0.9 seconds for three steps, 1.1 for five.
    if (start) co_await Seconds(StepDuration * static_cast<float>(steps) + 0.6f);
    GetNode().Destroy();
}

const Cell* BreathFX::CellAt(const Cell& start, int distance) const {
    if (_breathDirection == PushDirection::Right) return start.GetCellAround(distance);
    if (_breathDirection == PushDirection::Left) return start.GetCellAround(-distance);

    // The centre counts as ring -1, and the far side goes on from -2.
    const int layer = start.Layer - distance;
    if (layer >= -1) return start.GetCell(layer, start.Column);
    // From layer 2, distance 3 gives -1, the centre; distance 4 gives -2, which becomes layer 0 of
    // the opposite column, and distance 5 gives layer 1 there.
    return start.GetCell(-layer - 2, start.GetOppositeCell()->Column);
}

Routine BreathFX::CrossCellCR(const Cell* cell, int step) {
    _events->BreathFXSpawnedEvent.Raise(_areaType);
    ShowEffect(Vec2(cell->ToMapPos()) - Vec2(0, 0.05f), step);
    Strike(cell->OccupiedBy());
    // One trap going off may take another along.
    for (const Ref<Trap>& trap : cell->OccupiedByTraps()) {
        if (trap) trap->ApplyEffect();
    }
    co_await Seconds(StepDuration);
}

Routine BreathFX::ReachTargetCR(const Cell* lastCell, int step) {
    if (!_defender->IsHero())
        Log::Warning("Breath should be targetting the hero at this point. This should not happen.");
    // Mirrors the cell behind through the last one, to find a point further in: at 1.0 and 1.5
    // from the centre, 2 * 1.0 - 1.5 = 0.5. This first effect hurts nobody.
    ShowEffect(2.0f * lastCell->ToMapPos() - lastCell->Back()->ToMapPos(), step);
    co_await Seconds(StepDuration);
    // The target may have gone during the wait.
    if (!_defender) co_return;

    _events->BreathFXSpawnedEvent.Raise(_areaType);
    ShowEffect(_defender->GetPositionXY() - Vec2(0, 0.1f), step);
    Strike(_defender);
}

void BreathFX::ShowEffect(Vec2 position, int step) const {
    const Ref<Node> effect = Instantiate(_fxPath, GetNode());
    effect->SetPosition(Vec3(position, GridCircle::GetPositionZ(position)));
    effect->GetOrAdd<AutoDestruct>()->Init(1);
    if (_fxPath == FlamesPath) PulseFlame(*effect, step == 0);
}

void BreathFX::Strike(const Ref<Entity>& entity) const {
    // The breath goes on when its monster has gone, but it hurts nobody any more.
    if (!entity || !_attacker) return;
    _events->AttackThrownEvent.Raise({.Attacker = *_attacker, .Defender = entity.Get(), .Type = AttackType::Area});
    entity->TakeDamage({.Attacker = _attacker,
                        .Damage = _damage,
                        .ContactPoint = _attacker->GetLastJumpPosition(),
                        .Type = AttackType::Area});
    // Ice freezes whether or not the hit did damage. An entity that is no character becomes null
    // here, which FreezeTarget ignores.
    if (_areaType == AttackAreaType::Icebreath) FreezeTarget(entity.As<Character>());
}

void BreathFX::FreezeTarget(const Ref<Character>& character) {
    // A target that is already frozen keeps the turns it has left.
    if (!character || character->IsDead() || character->IsFrozen() || character->IsPetrified()) return;
    character->SetFrozenTurn(1);
}

}  // namespace pelrook
