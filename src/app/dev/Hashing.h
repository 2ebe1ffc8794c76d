// The digests that the table tools and the old save format check their data with.
#pragma once

#include <string>
#include <string_view>

namespace pelrook::Hashing {

// The MD5 digest of the one followed by the other, in upper-case hexadecimal.
std::string ComputeHash(std::string_view first, std::string_view second);

// In lower-case hexadecimal.
std::string HmacSha1(std::string_view key, std::string_view text);

}  // namespace pelrook::Hashing
