/*
 * Expresses a card's XP as a fraction and as a text.
 */
#include "player/heroes/CardData.h"

#include "engine/core/Math.h"

namespace pelrook {

float CardData::NextLevelObjective01() const {
    // At the last level nothing is needed, so an XP of 0 or more takes the first branch and skips
    // a division by zero.
    return XPObjectiveReached() ? 1 : Clamp01(static_cast<float>(XP()) / static_cast<float>(XPNeeded()));
}

std::string CardData::NextLevelProgressString() const {
    const int needed = XPNeeded();
    return std::to_string(XP()) + "/" + (needed > 0 ? std::to_string(needed) : "max");
}

}  // namespace pelrook
