/*
 * Writes digests as hexadecimal text, two digits a byte with leading zeros kept, so a byte of 10
 * is "0A" in ComputeHash and "0a" in HmacSha1.
 */
#include "app/dev/Hashing.h"

#include <fmt/format.h>

#include "engine/core/Digests.h"

namespace pelrook::Hashing {

std::string ComputeHash(std::string_view first, std::string_view second) {
    return fmt::format("{:02X}", fmt::join(Digests::Md5(std::string(first).append(second)), ""));
}

std::string HmacSha1(std::string_view key, std::string_view text) {
    return fmt::format("{:02x}", fmt::join(Digests::HmacSha1(key, text), ""));
}

}  // namespace pelrook::Hashing
