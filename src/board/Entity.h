// Anything that stands on the board and can be hit: a character or a map object.
#pragma once

#include "board/GridCircle.h"
#include "data/Enums.h"
#include "engine/scene/Node.h"

namespace pelrook {

class Entity;
class WeaponData;

// One blow, before the rules of the one that it lands on. Written with field names:
//   target.TakeDamage({.Attacker = hero, .Damage = 10, .Type = AttackType::Bomb});
struct Hit {
    // A dodge bonus that no rate makes up for.
    static constexpr float NeverDodged = -10;

    Ref<Entity> Attacker{};
    const WeaponData* Weapon = nullptr;
    int Damage = 0;
    Vec2 ContactPoint{0};
    AttackType Type = AttackType::None;

    // The force and the direction count when there is no weapon, or when its own push is ignored.
    int PushBackForce = 0;
    float DodgeBonus = 0;
    bool IgnorePushBack = false;
    PushDirection DefaultPushBackDirection = PushDirection::Back;
};

class Entity : public Component {
public:
    // The entity on each object or its nearest ancestor. An object that is part of none is left out.
    static std::vector<Ref<Entity>> OwnersOf(const std::vector<Ref<Node>>& objects);

    void Init(GridCircle& grid) { _grid = grid; }
    GridCircle& Grid() const { return *_grid; }

    // Its node's name, for messages.
    const std::string& ToString() const { return GetNode().Name; }

    // Null for the hero, and for whoever has left the board.
    Cell* CurrentCell() const { return _currentCell; }
    void SetCurrentCell(Cell* newCell);

    // Forgets the cell without leaving its list.
    void ResetCurrentCell() { _currentCell = nullptr; }
    void RemoveFromMap();

    // The node that moves over the board. The entity's own node stays where it was made.
    Node& Pivot() const { return *_movingPivot; }
    void SetMovingPivot(Node& pivot) { _movingPivot = pivot; }

    Vec3 GetPosition() const { return _movingPivot->Position(); }
    Vec2 GetPositionXY() const { return GetPosition(); }

    // At the board's depth for that point.
    void SetPosition(Vec2 position);
    void ForcePosition(Vec3 position) { _movingPivot->SetPosition(position); }

    virtual bool IsCharacter() const { return false; }
    virtual bool IsHero() const { return false; }
    virtual bool IsMonster() const { return false; }
    virtual bool IsNPC() const { return false; }
    virtual bool IsChest() const { return false; }
    virtual bool IsDead() const { return false; }

    virtual int DamageToWeapon() const { return 0; }

    // Called before a blow lands.
    virtual void OnIncomingAttack(Entity& /*fromEntity*/, int /*comboCount*/) {}

    // Returns the damage really taken.
    virtual int TakeDamage(const Hit&) { return 0; }

protected:
    void OnDestroy() override;

    virtual void OnPositionSet(Vec3 /*position*/) {}
    virtual void OnCurrentCellUpdated() {}

private:
    Ref<Node> _movingPivot;
    Ref<GridCircle> _grid;
    Cell* _currentCell = nullptr;
};

}  // namespace pelrook
