/*
 * Runs the explosion of a monster that acts as a bomb, from the fuse to the removal of its area.
 * Create hangs the area under the monster, and its shape gathers contacts from then on. Explode
 * starts a routine that waits, kills the monster, strikes whatever the shape touches, and then
 * hides and destroys the area.
 */
#include "characters/objects/CrabExplosionArea.h"

#include "characters/Character.h"
#include "characters/objects/Blast.h"
#include "characters/objects/MapObjectShape.h"
#include "engine/scene/Fields.h"
#include "player/events/GameEvents.h"

namespace pelrook {

PELROOK_COMPONENT(CrabExplosionArea);

void CrabExplosionArea::Describe(Fields& fields) {
    fields.Child(_shape, "Shape");
}

Ref<CrabExplosionArea> CrabExplosionArea::Create(Character& parent) {
    auto area = Instantiate<CrabExplosionArea>("MapObjects/CrabExplosionArea");
    area->Init(parent);
    return area;
}

void CrabExplosionArea::Init(Character& parent) {
    _crab = parent;
    const Ref<Node> shadow = parent.GetNode().FindDescendant("shadow");
    // Without a shadow node the area hangs under the pivot.
    GetNode().SetParent(shadow ? *shadow : parent.Pivot());
    SetPosition(Vec2(0));
    _shape->Show();
}

void CrabExplosionArea::SetPosition(Vec2 pos) {
    GetNode().SetLocalPosition(Vec3(pos, GridCircle::GetPositionZ(pos)));
    // Moving the node moves the shape with it, so its depth has to be set again.
    _shape->LieOnTheGround();
}

void CrabExplosionArea::Explode(Character& hero, GameEvents& gameEvents) {
    Exploding = true;
    hero.Events().JoltEvent.Raise();
    // The turn waits for its end, so it must go on when the shadow that the area hangs in is hidden.
    Routines::Start(this, ExplosionCR(hero, &gameEvents));
}

// The Ref is taken by value to stay valid across the waits. The events are a bare pointer and must
// outlive the first wait.
Routine CrabExplosionArea::ExplosionCR(Ref<Character> hero, GameEvents* gameEvents) {
    co_await Seconds(1);
    gameEvents->CrabExplosionEvent.Raise(GetNode().Position(), Color::White);
    _crab->ScaleToHideAndKill();
    _crab->DecreaseHP(_crab->HP());
    const bool hasHit = DamageTargets(hero);
    co_await Seconds(hasHit ? 2 : 1);
    Hide();
}

bool CrabExplosionArea::DamageTargets(const Ref<Character>& hero) {
    std::vector<Ref<Entity>> targets = GetTouchedEntities({Character::MonsterTag, Character::NPCTag});
    // The shape ignores contacts with the hero, so the hero is added here by the layer of the
    // crab's cell.
    if (_crab->CurrentCell() && _crab->CurrentCell()->IsFirstLayer()) targets.push_back(hero);

    const Hit blast{.Damage = _crab->GetDamage2(), .Type = AttackType::Explosion};
    bool hasHit = false;
    for (const Ref<Entity>& target : targets) {
        if (!target || target == _crab || target->IsDead()) continue;
        const Ref<Character> character = target.As<Character>();
        // Characters in bomb mode, or entering it, are spared by the blast of another bomb.
        if (character && (character->IsBombMode() || character->IsEnteringBombMode)) continue;
        // One success is enough: a target that is hit followed by one that teleports still gives
        // true, and so the longer wait of 2 s.
        hasHit |= Blast::Strike(*_crab, *target, blast);
    }
    return hasHit;
}

std::vector<Ref<Entity>> CrabExplosionArea::GetTouchedEntities(const std::vector<std::string>& tags) const {
    return Entity::OwnersOf(_shape->GetLastTouchedObjects(tags));
}

void CrabExplosionArea::Hide() {
    GetNode().SetPosition(Vec3(1000, 1000, 0));
    _shape->FlagDestroyed();
    _shape->Hide();
    GetNode().Destroy();
}

}  // namespace pelrook
