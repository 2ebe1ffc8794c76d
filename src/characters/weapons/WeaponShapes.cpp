/*
 * Passes calls on to one or two attack areas and remembers which is current. Init must come before
 * the other calls, since they rely on a first shape and a current one. SwitchToNextShape moves on
 * to the second area, and ResetToFirstShape goes back without hiding anything. Some results join
 * both areas, while others come from the current one alone.
 */
#include "characters/weapons/WeaponShapes.h"

#include "common/utils/CollectionUtils.h"
#include "engine/core/Log.h"

namespace pelrook {

WeaponShapes& WeaponShapes::Init(const WeaponData& weapon, const Ref<WeaponShape>& first,
                                 const Ref<WeaponShape>& second, const CharacterStatus& status) {
    // The areas passed in may be those already held, so only the ones that are replaced lose their
    // nodes.
    for (const Ref<WeaponShape>& former : _shapes) {
        if (former && former != first && former != second) former->GetNode().Destroy();
    }
    _shapes = {first};
    if (second) _shapes.push_back(second);
    // The current shape may be one that was just replaced, so it is set anew from the new list.
    ResetToFirstShape();
    SetShape(weapon, status);
    return *this;
}

void WeaponShapes::SwitchToNextShape() {
    if (_shapes.size() < 2) return Log::Warning("There is no second attack area to switch to");
    if (!IsOnFirstShape()) Log::Warning("SwitchShape only support 2 shapes right now");
    // The first area is not hidden or reset here, so its picture and records remain. A further
    // call stays on the second.
    _currentShape = _shapes.back();
    Current().Show();
}

void WeaponShapes::SetShape(const WeaponData& weapon, const CharacterStatus& status) {
    for (const Ref<WeaponShape>& shape : _shapes) shape->SetShape(weapon, status);
}

void WeaponShapes::UpdateRotationDirection(bool counterClockwise) {
    for (const Ref<WeaponShape>& shape : _shapes) shape->UpdateRotationDirection(counterClockwise);
}

void WeaponShapes::UpdateRotationSpeed(bool isElectrocuted) {
    for (const Ref<WeaponShape>& shape : _shapes) shape->UpdateRotationSpeed(isElectrocuted);
}

void WeaponShapes::Flash() {
    if (!IsOnFirstShape()) _shapes.front()->Flash();
    Current().Flash();
}

void WeaponShapes::Hide() {
    for (const Ref<WeaponShape>& shape : _shapes) shape->Hide();
}

void WeaponShapes::ResetTouchedObjects() {
    for (const Ref<WeaponShape>& shape : _shapes) shape->ResetTouchedObjects();
}

void WeaponShapes::ShowShapeField() {
    if (IsOnFirstShape()) Current().ShowShapeField();
}

std::vector<Ref<Node>> WeaponShapes::GetLastTouchedObjects(const Tags& tags) const {
    std::vector<Ref<Node>> objects;
    // For tags A and B the order is A of the first area, A of the second, then B of the first and
    // B of the second.
    for (const std::string& tag : tags) {
        for (const Ref<WeaponShape>& shape : _shapes) {
            std::ranges::copy(shape->GetLastTouchedObjects(tag), std::back_inserter(objects));
        }
    }
    return objects;
}

Collisions WeaponShapes::GetLastTouchedObjectsWithData(const Tags& tags) const {
    Collisions merged;
    for (const std::string& tag : tags) {
        for (const auto& [index, data] : Current().GetLastTouchedObjectsWithData(tag)) {
            CollectionUtils::AddRange(merged.try_emplace(index, data).first->second.TouchedObjects,
                                      data.TouchedObjects);
        }
    }
    return merged;
}

}  // namespace pelrook
