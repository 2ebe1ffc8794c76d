// How a character walks: one list of steps towards the hero and one away from it.
#pragma once

#include <string_view>
#include <vector>

#include "data/Enums.h"

namespace pelrook {

// Right is clockwise. Skip leaves the rest of a walk for a later turn.
using MoveDirections = std::vector<MoveDirection>;

struct MovePattern {
    MoveDirections DirectionsForward;
    MoveDirections DirectionsBackward;

    // Each text is direction names between commas. What names none is a step in the list's own direction.
    static MovePattern FromString(std::string_view patternForward, std::string_view patternBackward);

    const MoveDirections& GetDirections(bool forward) const { return forward ? DirectionsForward : DirectionsBackward; }
};

}  // namespace pelrook
