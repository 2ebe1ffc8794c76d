// The hero's two attack areas as one. The second serves a second rotation in the same turn: the first stays where it
// was stopped, and the attack takes what both cover.
#pragma once

#include <string>
#include <vector>

#include "characters/weapons/WeaponShape.h"

namespace pelrook {

class WeaponShapes : public Component {
public:
    using Tags = std::vector<std::string>;

    // The second shape may be missing.
    WeaponShapes& Init(const WeaponData& weapon, const Ref<WeaponShape>& first, const Ref<WeaponShape>& second,
                       const CharacterStatus& status);

    WeaponShape& Current() const { return *_currentShape; }
    void ResetToFirstShape() { _currentShape = _shapes.front(); }
    void SwitchToNextShape();

    // ---- Of both shapes.

    void SetShape(const WeaponData& weapon, const CharacterStatus& status);
    void UpdateRotationDirection(bool counterClockwise);
    void UpdateRotationSpeed(bool isElectrocuted);

    // Blindness hides the signs on the targets, and leaves the area as it is.
    void UpdateShapeColor(bool /*isBlind*/) {}

    // The second flashes only once it is in use.
    void Flash();
    void Hide();
    void ResetTouchedObjects();

    // Tag by tag. What both cover is listed twice.
    std::vector<Ref<Node>> GetLastTouchedObjects(const Tags& tags) const;

    // ---- Of the current shape.

    void StartRotation() { Current().StartRotation(); }
    void StopRotation() { Current().StopRotation(); }

    // Only the first has its field shown.
    void ShowShapeField();

    Collisions GetLastTouchedObjectsWithData(const Tags& tags) const;
    std::vector<Vec3> GetCollidersCenter() const { return Current().GetCollidersCenter(); }
    std::vector<Vec3> GetExtraPivotPos() const { return Current().GetExtraPivotPos(); }

private:
    bool IsOnFirstShape() const { return _currentShape == _shapes.front(); }

    std::vector<Ref<WeaponShape>> _shapes;
    Ref<WeaponShape> _currentShape;
};

}  // namespace pelrook
