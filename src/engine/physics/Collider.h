// Trigger shapes. They push nothing: they follow their node and report what they overlap.
#pragma once

#include <vector>

#include "engine/physics/Outline.h"
#include "engine/scene/Node.h"

namespace pelrook {

class Collider;
struct Sprite;

// For a component that wants the contacts of the colliders on its own node. It hears of each pair of colliders apart:
// one begin, a stay in each later fixed step, and an end when they part or either is switched off.
class ContactListener {
public:
    virtual void OnContactBegin(Collider& /*other*/) {}
    virtual void OnContactStay(Collider& /*other*/) {}
    virtual void OnContactEnd(Collider& /*other*/) {}

protected:
    ~ContactListener() = default;
};

class Collider : public Component {
public:
    Vec2 Offset{0};

    // As they stand now, without waiting for a fixed step. One that is switched off overlaps nothing.
    bool Overlaps(const Collider& other) const;

    Outline WorldOutline() const;

    // Ends the contacts of the node's colliders, so that what they overlap is reported as new in the next fixed step.
    static void RenewContacts(const Node& node);

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void Trace(Outline& outline) const = 0;

private:
    friend class Contacts;
};

// A circle when its size is square, else stretched along its longer side.
class CapsuleCollider : public Collider {
public:
    Vec2 Size{1};

protected:
    void Describe(Fields& fields) override;
    void Trace(Outline& outline) const override;
};

class PolygonCollider : public Collider {
public:
    std::vector<Vec2> Points;

    // Takes one of the polygons from which the sprite is drawn; false when it has no such polygon.
    bool TakePoints(const Sprite& sprite, int index);

    // Gives the node's polygon colliders the sprite's polygons in order, and switches off those that are left over.
    static void Fit(const Node& node, const Sprite& sprite);

protected:
    void Describe(Fields& fields) override;
    void Trace(Outline& outline) const override;
};

}  // namespace pelrook
