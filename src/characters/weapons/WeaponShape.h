// An attack area: it turns round the hero and records what it covers. The records outlast its hiding, for the attack
// that follows to read.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class CharacterStatus;
class SpriteRenderer;
class WeaponData;
struct WeaponConfig;

// What one polygon of an area has touched.
struct CollisionData {
    int ColliderIndex = 0;
    Ref<pelrook::Collider> Collider{};
    std::vector<Ref<Node>> TouchedObjects{};
};

// By the index of the collider.
using Collisions = std::map<int, CollisionData>;

class WeaponShape : public Component, public ContactListener {
public:
    static constexpr const char* Tag = "HeroWeapon";
    static constexpr float RotationDuration = 1.2f;
    static constexpr float FlashDuration = 0.4f;

    // Shown, and so recording.
    bool IsActive() const { return _isActive; }

    // Null until it has a weapon.
    const WeaponConfig* Config() const { return _config; }
    void SetShape(const WeaponData& weapon, const CharacterStatus& status);

    // A change holds from the next turn that starts.
    void UpdateRotationDirection(bool counterClockwise) { _rotateCounterClockwise = counterClockwise; }
    void UpdateRotationSpeed(bool isElectrocuted);

    // Negative while it turns clockwise.
    float DegreesPerSecond() const;

    // From straight up when it was hidden, else from where it stands.
    void StartRotation();
    void StopRotation() { _rotation.Kill(); }

    void Show();
    void Hide();
    void Flash();
    void ShowShapeField();
    void HideShapeField();

    void ResetTouchedObjects();

    // In the order in which they were touched.
    std::vector<Ref<Node>> GetLastTouchedObjects(std::string_view tag) const;
    Collisions GetLastTouchedObjectsWithData(std::string_view tag) const;

    // Those that the weapon has no polygon for are switched off.
    std::vector<Ref<PolygonCollider>> Colliders() const { return GetNode().GetAll<PolygonCollider>(); }

    // In the world.
    std::vector<Vec3> GetCollidersCenter() const;
    std::vector<Vec3> GetExtraPivotPos() const;

    void OnContactBegin(Collider& other) override;
    void OnContactStay(Collider& other) override;
    void OnContactEnd(Collider& other) override;

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    void PlacePivots(const Sprite& shape);
    void ReplaceShapeField(const Node* original);
    void Rotate();
    bool IsRecording(const Collider& other) const;

    Ref<SpriteRenderer> _sprite;
    Ref<SpriteRenderer> _overlay;
    Ref<Node> _pivotHolder;
    Ref<Node> _shapeField;
    const WeaponConfig* _config = nullptr;

    bool _isActive = false;
    bool _rotateCounterClockwise = false;
    float _speedMultiplier = 1;
    Tween _rotation;

    std::vector<Ref<Node>> _lastTouchedObjects;
    Collisions _colliderData;
    Ref<Node> _lastCollisionObject;
};

}  // namespace pelrook
