// The bytes of a saved-game slot: a stream header, one string record that holds the profile, and an end record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelrook::SlotFormat {

std::string JsonToBinary(std::string_view json);

// Empty for no bytes at all, and none for bytes that hold no string. Whatever follows the end record is ignored.
std::optional<std::string> BinaryToJson(std::string_view bytes);

}  // namespace pelrook::SlotFormat
