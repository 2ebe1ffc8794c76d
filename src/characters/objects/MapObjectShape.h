// The footprint of something that lies on the board: it records what it covers. Footprints that overlap form a chain,
// all of which is selected while the attack area touches any of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/physics/Collider.h"

namespace pelrook {

class SpriteRenderer;
class WeaponShape;

// The record of how a map object looks.
class MapObjectSettings : public Component {
public:
    const Sprite* EntitySprite = nullptr;

    // Its polygons are the footprint's colliders.
    const Sprite* ShapeSprite = nullptr;

protected:
    void Describe(Fields& fields) override;
};

class MapObjectShape : public Component, public ContactListener {
public:
    using Shapes = std::vector<Ref<MapObjectShape>>;

    static constexpr const char* Tag = "MapObject";

    // The attack area, while it touches this very shape.
    Ref<WeaponShape> DirectWeaponCollision;

    void SetShape(const MapObjectSettings& settings);

    // Lays it under everything that stands on the board, wherever its parent is.
    void LieOnTheGround();

    // A shape that is hidden or flagged as destroyed takes no new contacts.
    void Show();
    void Hide();
    bool IsColliderActive() const;
    void FlagDestroyed();
    bool IsDestroyed() const { return _destroyed; }

    // True while the attack area touches its chain.
    bool IsActive() const;
    void UpdateCollisionState();

    std::vector<Ref<Node>> GetLastTouchedObjects(const std::vector<std::string>& tags) const;
    Shapes GetLastTouchedMapObjects() const { return _lastTouchedMapObjectShapes; }

    void OnContactBegin(Collider& other) override;
    void OnContactStay(Collider& other) override;
    void OnContactEnd(Collider& other) override;

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void UpdateColor();

    Ref<SpriteRenderer> _sprite;
    Color _selectedColor = *Color::Parse("#0099CBFF");
    Color _unselectedColor = *Color::Parse("#bd8114ff");
    std::vector<Ref<Node>> _lastTouchedObjects;
    Shapes _lastTouchedMapObjectShapes;
    std::shared_ptr<Shapes> _chainedMapObjectShapes = std::make_shared<Shapes>(1, this);
    bool _destroyed = false;
};

}  // namespace pelrook
