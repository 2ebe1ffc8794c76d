// A barrel that drops onto a cell and blows up, once, when the hero's attack or a neighbour's blast reaches it.
#pragma once

#include <string>

#include "board/Entity.h"
#include "characters/objects/MapObjectShape.h"

namespace pelrook {

class Animator;
class Character;
struct GameEvents;

PELROOK_ENUM(ExplosiveBarrelPattern, Around9, Horizontal, Vertical);

struct ExplosiveBarrelConfig {
    // Names its MapObjectSettings.
    std::string Id;
    ExplosiveBarrelPattern Pattern = ExplosiveBarrelPattern::Around9;
    int SpawnLayer = 0;
};

struct ExplosiveBarrelData {
    ExplosiveBarrelConfig Config;
};

class ExplosiveBarrelEntity : public Entity {
public:
    static Ref<ExplosiveBarrelEntity> Create(const ExplosiveBarrelData& data, GameEvents& gameEvents);

    // Empty when the shape is not a barrel's.
    static Ref<ExplosiveBarrelEntity> FromShape(const Ref<MapObjectShape>& shape);

    // It takes the cell at once, and shows when the delay is over.
    void Drop(Cell& cell, float delay);

    bool CanExplode() const { return !_hasExploded; }

    // False when it has gone off before.
    bool Explode(Character& hero);
    bool IsExplosionOver() const { return !CurrentCell(); }

    MapObjectShape::Shapes GetTouchedMapObject() const { return _shape->GetLastTouchedMapObjects(); }

protected:
    void Describe(Fields& fields) override;
    void OnPositionSet(Vec3) override { _shape->LieOnTheGround(); }

private:
    void Init(const ExplosiveBarrelData& data, GameEvents& gameEvents);
    void OnLanded();
    Routine ExplosionCR();

    Ref<MapObjectShape> _shape;
    Ref<SpriteRenderer> _spriteRenderer;
    Ref<Animator> _animator;
    ExplosiveBarrelData _data;
    GameEvents* _gameEvents = nullptr;
    bool _hasExploded = false;
};

}  // namespace pelrook
