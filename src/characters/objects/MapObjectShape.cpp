/*
 * Keeps track of what a footprint touches and colours it by whether the attack area reaches its
 * chain. Contact callbacks feed two lists, one of all touched nodes and one of neighbouring
 * shapes. An active weapon shape is kept apart in DirectWeaponCollision. UpdateCollisionState
 * merges the chains of neighbours, and IsActive looks through the merged chain for a direct weapon
 * contact. The sprite's enabled state doubles as the switch for taking contacts.
 */
#include "characters/objects/MapObjectShape.h"

#include "characters/Character.h"
#include "characters/weapons/WeaponShape.h"
#include "common/utils/CollectionUtils.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

constexpr float GroundDepth = 7.9f;

// The part of the collider's node that its tag promises.
template <class Shape>
Ref<Shape> ShapeOf(const Collider& collider) {
    // The tag is compared first, so a node with another tag gives an empty Ref.
    return collider.GetNode().Tag == Shape::Tag ? collider.GetNode().Get<Shape>() : nullptr;
}

}  // namespace

PELROOK_COMPONENT(MapObjectSettings);
PELROOK_COMPONENT(MapObjectShape);

void MapObjectSettings::Describe(Fields& fields) {
    fields("EntitySprite", EntitySprite);
    fields("ShapeSprite", ShapeSprite);
}

void MapObjectShape::Describe(Fields& fields) {
    fields.Sibling(_sprite);
    fields("SelectedColor", _selectedColor);
    fields("UnselectedColor", _unselectedColor);
}

void MapObjectShape::OnCreate() {
    UpdateColor();
}

void MapObjectShape::SetShape(const MapObjectSettings& settings) {
    _sprite->SetSprite(settings.ShapeSprite);
    if (settings.ShapeSprite) PolygonCollider::Fit(GetNode(), *settings.ShapeSprite);
}

void MapObjectShape::LieOnTheGround() {
    GetNode().SetPosition(Vec3(Vec2(GetNode().Position()), GroundDepth));
}

void MapObjectShape::Show() {
    // The sprite has to be enabled before the contacts are renewed, since OnContactBegin turns
    // contacts away while it is off.
    _sprite->SetEnabled(true);
    Collider::RenewContacts(GetNode());
}

void MapObjectShape::Hide() {
    _sprite->SetEnabled(false);
}

bool MapObjectShape::IsColliderActive() const {
    return _sprite->IsEnabled();
}

void MapObjectShape::FlagDestroyed() {
    // Dropping the weapon contact stops this shape from keeping its chain active.
    DirectWeaponCollision = nullptr;
    _destroyed = true;
}

// A chain starts out holding just its own shape, so a lone footprint is judged by its own contact.
bool MapObjectShape::IsActive() const {
    return std::ranges::any_of(*_chainedMapObjectShapes,
                               [](const auto& shape) { return shape && shape->DirectWeaponCollision; });
}

void MapObjectShape::UpdateColor() {
    _sprite->SetColor(IsActive() ? _selectedColor : _unselectedColor);
}

// Joins this shape's chain with that of each neighbour. If A holds {A} and touches B, which holds
// {B}, B's list becomes {B, A} and A ends up with the same members.
void MapObjectShape::UpdateCollisionState() {
    for (const Ref<MapObjectShape>& touched : _lastTouchedMapObjectShapes) {
        if (!touched) continue;
        // A copy is needed, because both shapes may already share one list, and this shape's list
        // can be replaced below while its old links are still being read.
        const Shapes own = *_chainedMapObjectShapes;
        const std::shared_ptr<Shapes> theirs = touched->_chainedMapObjectShapes;
        CollectionUtils::AddRange(*theirs, own);
        // A neighbour without a weapon contact passes on only the contents, and the two lists
        // remain separate objects.
        if (!touched->DirectWeaponCollision) {
            *_chainedMapObjectShapes = *theirs;
            continue;
        }
        // A neighbour under the weapon shares its list itself. Links that are also under the
        // weapon are pointed to it, so that later additions reach them all.
        for (const Ref<MapObjectShape>& link : own) {
            if (link && link->DirectWeaponCollision) link->_chainedMapObjectShapes = theirs;
        }
        _chainedMapObjectShapes = theirs;
    }
    UpdateColor();
}

// The result is grouped in the order of the tags, not of the contacts, and skips nodes that no
// longer exist.
std::vector<Ref<Node>> MapObjectShape::GetLastTouchedObjects(const std::vector<std::string>& tags) const {
    std::vector<Ref<Node>> objects;
    for (const std::string& tag : tags) {
        std::ranges::copy_if(_lastTouchedObjects, std::back_inserter(objects),
                             [&](const Ref<Node>& object) { return object && object->Tag == tag; });
    }
    return objects;
}

void MapObjectShape::OnContactBegin(Collider& other) {
    // The hero is never recorded, so a blast that can hurt the hero has to add him by other means.
    if (_destroyed || !IsColliderActive() || other.GetNode().Tag == Character::HeroTag) return;
    CollectionUtils::AddUnique(_lastTouchedObjects, Ref(other.GetNode()));

    if (const auto weapon = ShapeOf<WeaponShape>(other); weapon && weapon->IsActive()) {
        DirectWeaponCollision = weapon;
        UpdateColor();
    } else if (const auto shape = ShapeOf<MapObjectShape>(other);
               shape && !shape->_destroyed && shape->IsColliderActive()) {
        CollectionUtils::AddUnique(_lastTouchedMapObjectShapes, shape);
        UpdateCollisionState();
    }
}

void MapObjectShape::OnContactStay(Collider& other) {
    // Catches a weapon shape that was inactive when the contact began and has become active since.
    if (const auto weapon = ShapeOf<WeaponShape>(other); weapon && weapon->IsActive() && !DirectWeaponCollision) {
        DirectWeaponCollision = weapon;
        OnContactBegin(other);
    } else if (ShapeOf<MapObjectShape>(other)) {
        UpdateCollisionState();
    }
}

void MapObjectShape::OnContactEnd(Collider& other) {
    std::erase(_lastTouchedObjects, Ref(other.GetNode()));
    if (ShapeOf<WeaponShape>(other)) {
        DirectWeaponCollision = nullptr;
        UpdateColor();
    } else if (std::erase(_lastTouchedMapObjectShapes, ShapeOf<MapObjectShape>(other)) > 0) {
        UpdateCollisionState();
    }
}

}  // namespace pelrook
