/*
 * Turns collider components into world outlines and enters them in Contacts while they are
 * enabled. Each shape's Trace writes points and radius through its node's transform, but not the
 * bounds, so whoever calls it must update those before testing overlaps. An outline without points
 * stands for a shape that overlaps nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Contacts.h"
#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(CapsuleCollider);
PELROOK_COMPONENT(PolygonCollider);

bool Collider::Overlaps(const Collider& other) const {
    return IsLive() && other.IsLive() && WorldOutline().Overlaps(other.WorldOutline());
}

Outline Collider::WorldOutline() const {
    Outline outline;
    Trace(outline);
    outline.UpdateBounds();
    return outline;
}

void Collider::RenewContacts(const Node& node) {
    for (const Ref<Collider>& collider : node.GetAll<Collider>()) {
        if (!collider->IsEnabled()) continue;
        // Switching off leads to Contacts::Remove, which ends the pairs, and switching on to Add,
        // which gives a new number, so the next step sees new pairs.
        collider->SetEnabled(false);
        collider->SetEnabled(true);
    }
}

void Collider::Describe(Fields& fields) {
    fields("Offset", Offset);
}

void Collider::OnEnable() {
    Contacts::Get().Add(*this);
}

void Collider::OnDisable() {
    Contacts::Get().Remove(*this);
}

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("Size", Size);
}

void CapsuleCollider::Trace(Outline& outline) const {
    const Affine& toWorld = GetNode().LocalToWorld();
    const Vec2 halfWidth = toWorld.X * (Size.x / 2);
    const Vec2 halfHeight = toWorld.Y * (Size.y / 2);
    const float length = std::max(glm::length(halfWidth), glm::length(halfHeight));
    outline.Radius = std::min(glm::length(halfWidth), glm::length(halfHeight));
    outline.Points.clear();
    // A capsule without thickness stays without points, which also keeps a zero length out of the
    // division below.
    if (outline.Radius <= 0) return;

    // The spine is shortened by the radius so that the round ends stop at the size. An unscaled 2
    // by 6 capsule has radius 1 and half length 3, so its spine reaches 3 * (1 - 1/3) = 2 each
    // way. A square one gets a spine of zero: a circle.
    const Vec2 spine = (glm::length(halfWidth) == length ? halfWidth : halfHeight) * (1 - outline.Radius / length);
    outline.Points = {toWorld * Offset - spine, toWorld * Offset + spine};
}

bool PolygonCollider::TakePoints(const Sprite& sprite, int index) {
    if (index < 0 || index >= std::ssize(sprite.Polygons)) return false;
    Points = sprite.Polygons[index];
    for (Vec2& point : Points) point /= CanvasUnitsPerWorldUnit;
    return true;
}

void PolygonCollider::Fit(const Node& node, const Sprite& sprite) {
    int index = 0;
    // With three colliders and two polygons, index 2 is refused: the third is switched off and
    // keeps its old points.
    for (const auto& collider : node.GetAll<PolygonCollider>())
        collider->SetEnabled(collider->TakePoints(sprite, index++));
}

void PolygonCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("Points", Points);
    // A sprite and index are only another source for the points when reading. They come after
    // "Points", so a polygon they name replaces points read above.
    if (!fields.IsReading()) return;

    const Sprite* sprite = nullptr;
    int index = 0;
    fields("Sprite", sprite);
    fields("Index", index);
    if (sprite && !TakePoints(*sprite, index)) fields.Fail(sprite->Path + " has no polygon " + std::to_string(index));
}

void PolygonCollider::Trace(Outline& outline) const {
    const Affine& toWorld = GetNode().LocalToWorld();
    outline.Radius = 0;
    outline.Points.clear();
    if (!toWorld.Inverse()) return;
    for (const Vec2 point : Points) outline.Points.push_back(toWorld * (point + Offset));
}

}  // namespace pelrook
