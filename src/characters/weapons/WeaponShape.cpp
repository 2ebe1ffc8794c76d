/*
 * Shows an attack area, turns it with one tween after another and lists what its polygons touch.
 * SetShape comes first: it fits picture, colliders, pivots and field to one weapon and sets the
 * config that UpdateRotationSpeed needs. StartRotation then shows the area, which opens recording,
 * and Rotate starts itself again after each turn until StopRotation. The contact callbacks fill
 * one flat list and one list per polygon; Hide ends recording but keeps both, so
 * ResetTouchedObjects has to separate one attack's records from the next.
 */
#include "characters/weapons/WeaponShape.h"

#include "characters/Character.h"
#include "characters/weapons/WeaponTemplate.h"
#include "common/utils/CollectionUtils.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "player/heroes/WeaponData.h"

namespace pelrook {
namespace {

constexpr float FlashStrokes = 6;

std::vector<Ref<Node>> Tagged(std::vector<Ref<Node>> objects, std::string_view tag) {
    // Works on its own copy, so the records stay whole, and drops refs that have become null
    // before their tag is read.
    std::erase_if(objects, [&](const Ref<Node>& object) { return !object || object->Tag != tag; });
    return objects;
}

}  // namespace

PELROOK_COMPONENT(WeaponShape);

void WeaponShape::Describe(Fields& fields) {
    fields.Sibling(_sprite);
    fields.Child(_overlay, "Overlay");
    fields.Child(_pivotHolder, "Pivots");
}

void WeaponShape::OnCreate() {
    if (!_isActive) Hide();
}

void WeaponShape::OnDestroy() {
    ReplaceShapeField(nullptr);
}

void WeaponShape::SetShape(const WeaponData& weapon, const CharacterStatus& status) {
    // Set before the early return, so that a stun takes effect even when the weapon is the same.
    _rotateCounterClockwise = status.IsStun();
    if (_config && _config->Id == weapon.Id()) return;
    const WeaponTemplate* look = WeaponTemplate::Load(weapon.Id());
    if (!look || !look->WeaponShapeSprite) return Log::Warning("{} has no attack area", weapon.Id());

    _sprite->SetSprite(look->WeaponShapeSprite);
    _overlay->SetSprite(look->WeaponShapeOverlaySprite);
    PolygonCollider::Fit(GetNode(), *look->WeaponShapeSprite);
    PlacePivots(*look->WeaponShapeSprite);
    ReplaceShapeField(look->ShapeField);
    // Only the address is kept, and the next SetShape still reads its Id, so the config must live
    // at least until then. It must be set before the speed is updated.
    _config = &weapon.Config;
    UpdateRotationSpeed(status.IsElectrocuted());
}

void WeaponShape::PlacePivots(const Sprite& shape) {
    // Pivots left from the former weapon must go off first, as GetExtraPivotPos returns those that
    // are on.
    for (const Ref<Node>& pivot : _pivotHolder->Children()) pivot->SetActive(false);
    for (const Sprite::Mark& mark : shape.Marks) {
        if (const Ref<Node> pivot = _pivotHolder->FindChild(mark.Name)) {
            pivot->SetLocalPosition(mark.Position / CanvasUnitsPerWorldUnit);
            pivot->SetActive(true);
        } else {
            Log::Warning("{} lacks the pivot {} of {}", GetNode().Name, mark.Name, shape.Path);
        }
    }
}

void WeaponShape::ReplaceShapeField(const Node* original) {
    // The new field takes over whether the old one was shown. A null original leaves no field,
    // which is how OnDestroy removes it.
    const bool wasShown = _shapeField && _shapeField->IsActiveSelf();
    if (_shapeField) _shapeField->Destroy();
    _shapeField = Instantiate(original);
    if (!_shapeField) return;
    _shapeField->SetPosition(Vec3(0, 0, 5));
    _shapeField->SetActive(wasShown);
}

void WeaponShape::ShowShapeField() {
    if (_shapeField) _shapeField->SetActive(true);
}

void WeaponShape::HideShapeField() {
    if (_shapeField) _shapeField->SetActive(false);
}

void WeaponShape::Show() {
    // An area already shown keeps its angle; only one that was hidden goes back to straight up.
    if (std::exchange(_isActive, true)) return;
    _sprite->SetEnabled(true);
    _overlay->SetEnabled(true);
    GetNode().SetLocalRotation(0);
    // Contacts that began while the area was hidden were not recorded. Renewing them has to follow
    // the change of _isActive, or IsRecording would turn them down again.
    Collider::RenewContacts(GetNode());
}

void WeaponShape::Hide() {
    _isActive = false;
    _sprite->SetEnabled(false);
    _overlay->SetEnabled(false);
    HideShapeField();
}

void WeaponShape::Flash() {
    for (const Ref<SpriteRenderer>& picture : {_sprite, _overlay}) {
        // Ends a flash that is still running, so that the new one does not start from a
        // half-tinted colour.
        Tweens::Complete(picture);
        Tweens::Tint(picture, Color::White, FlashDuration).Eased(Ease::Flash, FlashStrokes);
    }
}

void WeaponShape::UpdateRotationSpeed(bool isElectrocuted) {
    if (!_config) return Log::Warning("WeaponShape can set speed because config is null");
    // This stretches the duration of a turn, so a smaller value turns faster: 0.5 gives 0.6
    // seconds or 600 degrees a second, and 1.25 gives 1.5 seconds or 240.
    _speedMultiplier = (isElectrocuted ? 0.5f : 1) * (_config->IsDouble ? 1.25f : 1);
}

float WeaponShape::DegreesPerSecond() const {
    return (_rotateCounterClockwise ? 360.0f : -360.0f) / (RotationDuration * _speedMultiplier);
}

void WeaponShape::StartRotation() {
    SetActive(true);
    // Must precede Rotate, which reads the angle that Show may reset.
    Show();
    Rotate();
}

// Turns on to straight up, and from there again.
void WeaponShape::Rotate() {
    _rotation.Kill();
    const float angle = GetNode().LocalRotation();
    // From 90 degrees it turns -90 clockwise, or 270 the other way. At 300 degrees a second that
    // takes 0.3 or 0.9 seconds; both values share their sign, so the duration is positive.
    // Clockwise from 0 needs the full -360, or the turn would be empty.
    const float degrees = _rotateCounterClockwise ? 360 - angle : angle == 0 ? -360 : -angle;
    _rotation = Tweens::RotateBy(this, degrees, degrees / DegreesPerSecond()).Eased(Ease::Linear);
    _rotation.OnComplete(this, [this] {
        // Sets the angle to exactly 0, so that rounding does not add up over the turns.
        GetNode().SetLocalRotation(0);
        Rotate();
    });
}

bool WeaponShape::IsRecording(const Collider& other) const {
    return _isActive && other.GetNode().Tag != Character::HeroTag;
}

void WeaponShape::OnContactBegin(Collider& other) {
    if (!IsRecording(other)) return;
    const Ref<Node> object = _lastCollisionObject = other.GetNode();
    CollectionUtils::AddUnique(_lastTouchedObjects, object);

    const std::vector<Ref<PolygonCollider>> colliders = Colliders();
    for (int i = 0; i < std::ssize(colliders); ++i) {
        if (!colliders[i]->Overlaps(other)) continue;
        // Keeps the record that a polygon already has. An object that overlaps two polygons is
        // listed under both.
        CollisionData& data = _colliderData.try_emplace(i, CollisionData{i, colliders[i]}).first->second;
        CollectionUtils::AddUnique(data.TouchedObjects, object);
    }
}

void WeaponShape::OnContactStay(Collider& other) {
    if (!_lastCollisionObject) OnContactBegin(other);
}

// An object stays listed under every polygon that it has touched until it has left them all.
void WeaponShape::OnContactEnd(Collider& other) {
    if (!IsRecording(other)) return;
    // The end of contact with one polygon does not count while another still overlaps the object.
    if (std::ranges::any_of(Colliders(), [&](const auto& polygon) { return polygon->Overlaps(other); })) return;

    const Ref<Node> object = other.GetNode();
    _lastCollisionObject = nullptr;
    std::erase(_lastTouchedObjects, object);
    for (auto& [index, data] : _colliderData) std::erase(data.TouchedObjects, object);
}

void WeaponShape::ResetTouchedObjects() {
    _lastTouchedObjects.clear();
    _colliderData.clear();
}

std::vector<Ref<Node>> WeaponShape::GetLastTouchedObjects(std::string_view tag) const {
    return Tagged(_lastTouchedObjects, tag);
}

Collisions WeaponShape::GetLastTouchedObjectsWithData(std::string_view tag) const {
    Collisions collisions = _colliderData;
    // Polygons that touched nothing with this tag stay in the result with an empty list.
    for (auto& [index, data] : collisions) data.TouchedObjects = Tagged(data.TouchedObjects, tag);
    return collisions;
}

std::vector<Vec3> WeaponShape::GetCollidersCenter() const {
    std::vector<Vec3> centers;
    for (const auto& polygon : Colliders()) centers.emplace_back(polygon->WorldOutline().Bounds.Center(), 0);
    return centers;
}

std::vector<Vec3> WeaponShape::GetExtraPivotPos() const {
    std::vector<Vec3> positions;
    for (const Ref<Node>& pivot : _pivotHolder->Children()) {
        if (pivot->IsActiveSelf() && pivot->Name.starts_with("ExtraPivot")) positions.push_back(pivot->Position());
    }
    return positions;
}

}  // namespace pelrook
