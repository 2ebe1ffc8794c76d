/*
 * Reads a walk's comma-separated direction names into a forward and a backward list, with a
 * fallback step for what names no direction.
 */
#include "board/MovePattern.h"

#include "common/utils/EnumUtils.h"
#include "common/utils/StringUtils.h"

namespace pelrook {
namespace {

MoveDirections ParseDirections(std::string_view text, MoveDirection fallback) {
    MoveDirections directions;
    // No text must give no steps: CanGoForward and CanGoBackward read an empty list as unable to.
    if (text.empty()) return directions;
    for (const std::string& piece : Split(text, ',')) {
        directions.push_back(EnumUtils::TryParse(StringUtils::ToUpperFirst(piece), fallback));
    }
    return directions;
}

}  // namespace

MovePattern MovePattern::FromString(std::string_view patternForward, std::string_view patternBackward) {
    return {ParseDirections(patternForward, MoveDirection::Center),
            ParseDirections(patternBackward, MoveDirection::Back)};
}

}  // namespace pelrook
