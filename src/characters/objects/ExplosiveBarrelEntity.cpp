/*
 * Lets a barrel fall onto a cell and later strikes the occupants of the cells around it. Init
 * loads its look, Drop claims the cell and plays the fall, and OnLanded switches the footprint on.
 * Explode works once: it hides the barrel, strikes the cells of its pattern and starts a short
 * routine that takes it off the map. Until then the barrel keeps its cell, which is how others
 * tell that the explosion is still running.
 */
#include "characters/objects/ExplosiveBarrelEntity.h"

#include "characters/Character.h"
#include "characters/objects/Blast.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "player/events/GameEvents.h"

namespace pelrook {
namespace {

constexpr int BlastDamage = 10;

// Rings outward and columns clockwise.
struct Offset {
    int Layer;
    int Column;
};

// Offsets are relative to the barrel's cell, which comes first. Around9 adds the eight neighbours;
// the other two patterns reach two cells each way along one axis. An unknown pattern yields no
// offsets, so the explosion then strikes nobody.
std::vector<Offset> OffsetsOf(const ExplosiveBarrelConfig& config) {
    switch (config.Pattern) {
        case ExplosiveBarrelPattern::Around9:
            return {{0, 0}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}};
        case ExplosiveBarrelPattern::Horizontal: return {{0, 0}, {0, 1}, {0, -1}, {0, 2}, {0, -2}};
        case ExplosiveBarrelPattern::Vertical: return {{0, 0}, {1, 0}, {-1, 0}, {2, 0}, {-2, 0}};
    }
    Log::Warning("({}) Explosion pattern now handled: {}", config.Id, ToString(config.Pattern));
    return {};
}

}  // namespace

PELROOK_COMPONENT(ExplosiveBarrelEntity);

void ExplosiveBarrelEntity::Describe(Fields& fields) {
    fields.Child(_shape, "Shape");
    fields.Child(_spriteRenderer, "Picture");
    fields.Child(_animator, "MovingPivot");
}

Ref<ExplosiveBarrelEntity> ExplosiveBarrelEntity::Create(const ExplosiveBarrelData& data, GameEvents& gameEvents) {
    auto barrel = Instantiate<ExplosiveBarrelEntity>("MapObjects/ExplosiveBarrel/ExplosiveBarrelEntity");
    barrel->Init(data, gameEvents);
    return barrel;
}

// The shape sits on a node below the barrel's, so the search goes up through the parents.
Ref<ExplosiveBarrelEntity> ExplosiveBarrelEntity::FromShape(const Ref<MapObjectShape>& shape) {
    return shape ? shape->GetNode().GetInParents<ExplosiveBarrelEntity>() : nullptr;
}

void ExplosiveBarrelEntity::Init(const ExplosiveBarrelData& data, GameEvents& gameEvents) {
    _data = data;
    _gameEvents = &gameEvents;
    SetMovingPivot(_animator->GetNode());
    // Hidden until the landing, so that the footprint takes no contacts during the fall.
    _shape->Hide();

    const auto* settings = Resources::Load<MapObjectSettings>("MapObjects/Settings/Settings" + data.Config.Id);
    // The barrel is still created and usable, but its picture and footprint are left as they were
    // instantiated.
    if (!settings) return Log::Warning("The barrel {} has no settings", data.Config.Id);
    _spriteRenderer->SetSprite(settings->EntitySprite);
    _shape->SetShape(*settings);
}

void ExplosiveBarrelEntity::Drop(Cell& cell, float delay) {
    GetNode().SetPosition(cell.ToMapPos());
    _shape->GetNode().SetRotation(-GridCircle::ColumnAngle * static_cast<float>(cell.Column));
    SetCurrentCell(&cell);
    SetPosition(cell.ToMapPos());

    // Only the pivot is lifted; the node is already at the cell. With a delay of 0.5 s the barrel
    // appears at 0.5 s and lands at 0.65 s.
    Pivot().SetLocalY(1.4f);
    SetActive(false);
    Tweens::LocalMoveY(Pivot(), 0, 0.15f)
        .Eased(Ease::InQuad)
        .Delayed(delay)
        .OnStart(this, [this] { SetActive(true); })
        .OnComplete(this, &ExplosiveBarrelEntity::OnLanded);
}

void ExplosiveBarrelEntity::OnLanded() {
    _gameEvents->BarrelDropEvent.Raise();
    _animator->Play("ExplosiveBarrelLanding");
    _shape->Show();
}

bool ExplosiveBarrelEntity::Explode(Character& hero) {
    // The flag is set in the same step as it is tested, so a call that comes back here during the
    // strikes below is refused.
    if (std::exchange(_hasExploded, true)) return false;
    SetPosition(Vec2(1000));
    _spriteRenderer->SetEnabled(false);
    _shape->Hide();
    hero.Events().JoltEvent.Raise();

    const Cell* center = CurrentCell();
    // Without a cell IsExplosionOver is already true, so there is nothing to strike and no routine
    // to wait for.
    if (!center) return true;
    for (const Offset offset : OffsetsOf(_data.Config)) {
        // From layer 2, the offset {1, -1} asks for layer 3 in the column one step back. A cell
        // that is not found costs only its own strike.
        const Cell* cell = center->GetCell(center->Layer + offset.Layer, center->GetCellAround(offset.Column)->Column);
        if (!cell) {
            Log::Warning("Should not happen....");
        } else if (const Ref<Entity> occupant = cell->OccupiedBy()) {
            Blast::Strike(hero, *occupant,
                          {.Damage = BlastDamage, .Type = AttackType::ExplosiveBarrel, .PushBackForce = 1});
        }
    }
    Routines::Start(this, ExplosionCR());
    return true;
}

Routine ExplosiveBarrelEntity::ExplosionCR() {
    // The position is taken from the cell, because Explode has already moved the barrel away.
    _gameEvents->BarrelExplosionEvent.Raise(CurrentCell()->ToMapPos(), Color::White);
    co_await Seconds(0.2f);
    RemoveFromMap();
    _shape->FlagDestroyed();
}

}  // namespace pelrook
