/*
 * Sends a monster running down its column to the centre and, if its target cell lies in another
 * column, through the hero and out beyond. SurveyCourse first lists the bystanders, the crossed
 * trap groups and the traps at the target; ChargeCR then moves the monster frame by frame and uses
 * up that list. Conclude ends the attack, with Land in place of the trap check. The blow stores
 * _defender for Conclude to read.
 */
#include "characters/attacks/CharacterAttackingPhaseChargeThrough.h"

#include "characters/Hero.h"
#include "characters/attacks/IBattlefield.h"
#include "characters/traps/Trap.h"
#include "characters/visual/CharacterVisual.h"
#include "common/utils/CollectionUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace pelrook {
namespace {

// World units a second.
constexpr float ChargeSpeed = 10;

// How far into the run the hero is hit.
constexpr float ShareBeforeBlow = 0.4f;

std::string NameOf(const Ref<Entity>& entity) {
    return entity ? entity->ToString() : "none";
}

}  // namespace

CharacterAttackingPhaseChargeThrough& CharacterAttackingPhaseChargeThrough::Init(Character& monster,
                                                                                 IBattlefield& battlefield) {
    _character = monster;
    _battlefield = battlefield;
    return *this;
}

Routine CharacterAttackingPhaseChargeThrough::MoveTowardOpponentCR() {
    _character->Visual().HideUI();
    SurveyCourse();
    co_await Seconds(0.15f);

    _character->PlayAnim(_character->GetAttackAnimation());
    _character->RotateToward({0, 0});
    _character->Events().AttackMovementStartedEvent.Raise(*_character);
    co_await ChargeCR();

    ResumeWalk();
    _character->ResetRotation();
    ShowMarkers();
    // Land runs after any gas counter and after OnAttackFinished, so the monster gets its new cell
    // only once it is known to have survived.
    Conclude(_defender, {this, &CharacterAttackingPhaseChargeThrough::Land});
}

void CharacterAttackingPhaseChargeThrough::SurveyCourse() {
    Cell* target = _character->CurrentCellAttackTarget;
    _course = {.Target = target};
    // A target in the monster's own column lies before the centre, so the run ends there without
    // hitting the hero.
    _passingThroughHero = target && target->Column != _character->CurrentCell()->Column;
    if (!target) {
        return Log::Warning(
            "CharacterAttackingPhaseChargeThrough not expect to have a null CurrentCellAttackTarget. Info: Current "
            "target = {}",
            NameOf(_character->CurrentAttackTarget));
    }

    _course.TrapsAtTarget = target->OccupiedByTraps();
    // Begins one cell further in, which leaves the monster itself off the list, and ends where no
    // cell lies nearer the centre.
    for (const Cell* cell = _character->CurrentCell()->Center(); cell; cell = cell->Center()) {
        if (cell->IsOccupied()) _course.Bystanders.push_back(cell->OccupiedBy());
    }
    for (int layer = 0; _passingThroughHero && layer <= target->Layer; ++layer) {
        const Cell* cell = target->GetCell(layer, target->Column);
        if (cell->IsOccupied()) _course.Bystanders.push_back(cell->OccupiedBy());
        if (!cell->ContainsTraps()) continue;
        const Ref<Trap> trap = cell->OccupiedByTraps().front();
        // A group that covers several crossed cells is listed once.
        CollectionUtils::AddUnique(_course.CrossedTrapGroups, trap->GroupName);
        // A trap crossed on the way expires with its group, so it must not go off again on
        // landing.
        std::erase(_course.TrapsAtTarget, trap);
    }
}

Routine CharacterAttackingPhaseChargeThrough::ChargeCR() {
    // 4 units take 0.4 seconds, and the hero is then hit after 0.16.
    const float duration =
        glm::distance(_character->GetPositionXY(), Vec2(_character->AttackingTargetPos())) / ChargeSpeed;
    // One depth, that of the outermost ring, serves for the whole run.
    const float posZ = GridCircle::GetPositionZ(_character->Grid().GetCell(GridCircle::LastLayer, 0)->ToMapPos());
    bool isBlowDue = _passingThroughHero;
    for (float timer = 0; timer < duration; timer += Clock::DeltaTime()) {
        MoveXY(posZ);
        if (isBlowDue && timer > ShareBeforeBlow * duration) {
            // Cleared before the blow, which therefore falls once although the condition stays
            // true for the rest of the run.
            isBlowDue = false;
            StartAttackEndPhase();
            for (const std::string& group : _course.CrossedTrapGroups) _battlefield->ForceTrapExpiration(group);
        }
        BowlOverBystanders();
        co_await NextFrame();
    }
}

void CharacterAttackingPhaseChargeThrough::MoveXY(float posZ) const {
    const Vec2 step = _character->MovementDirection() * ChargeSpeed * Clock::DeltaTime();
    _character->ForcePosition({_character->GetPositionXY() + step, posZ});
}

void CharacterAttackingPhaseChargeThrough::BowlOverBystanders() {
    const Cell* cell = _battlefield->GetCellAtPos(_character->GetPositionXY());
    // A copy, because the loop erases from the original.
    const Entities bystanders = _course.Bystanders;
    for (auto each = bystanders.rbegin(); cell && each != bystanders.rend(); ++each) {
        const Ref<Entity>& bystander = *each;
        // Compares with the cell that the bystander holds now, so one that has moved since the
        // survey is hit only if the monster comes to its new place.
        if (!bystander || bystander->CurrentCell() != cell) continue;
        // Taken off the list before it is hit, as the monster spends several frames in one cell.
        std::erase(_course.Bystanders, bystander);
        RaiseAttackThrown(bystander);
        bystander->OnIncomingAttack(*_character, _character->GetComboCount());

        Hit hit = _character->MakeHit(_character->GetDamage());
        hit.PushBackForce = 1;
        // Either side is equally likely.
        hit.DefaultPushBackDirection = Random::Value() > 0.5f ? PushDirection::Left : PushDirection::Right;
        bystander->TakeDamage(hit);
    }
}

void CharacterAttackingPhaseChargeThrough::StartAttackEndPhase() {
    _defender = _character->CurrentAttackTarget;
    const Ref<Hero> hero = _defender.As<Hero>();
    if (!hero) return Log::Warning("A bit not expected... Eel target non-hero character: {}", NameOf(_defender));
    if (!_passingThroughHero) return;

    hero->OnIncomingAttack(*_character, _character->GetComboCount());
    RaiseAttackThrown(hero);
    // The shock needs damage dealt and a hero still alive.
    if (Strike(hero) > 0 && !hero->IsDead() && _character->Kind().Electrocutes) hero->SetElectrocuted(1);
}

// One that the hero's gas has killed takes no cell.
void CharacterAttackingPhaseChargeThrough::Land() {
    if (!_course.Target || _character->IsDead()) return;
    // With traps left on the target cell, the monster lands on layer 1 of that column instead, and
    // sets them off from there.
    Cell* cell = _course.TrapsAtTarget.empty() ? _course.Target : _course.Target->GetCell(1);
    _character->SetCurrentCell(cell);
    _character->SetPosition(cell->ToMapPos());
    CheckForTraps(_course.TrapsAtTarget, AttackType::ChargeThrough);
}

}  // namespace pelrook
