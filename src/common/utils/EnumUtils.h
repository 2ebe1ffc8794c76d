// The tolerant reading of an enumeration from a sheet or a saved text.
#pragma once

#include <string_view>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace pelrook::EnumUtils {

// Takes a member's name in any letter case, or its number. Only a word that names no member is warned about.
template <NamedEnum E>
E TryParse(std::string_view text, E fallback, bool warn = true) {
    if (const auto number = ParseInt(text)) return EnumFromValue<E>(*number).value_or(fallback);
    if (const auto member = EnumFromName<E>(Trim(text))) return *member;
    if (warn && !text.empty()) Log::Warning("Invalid Enum: {}", text);
    return fallback;
}

}  // namespace pelrook::EnumUtils
