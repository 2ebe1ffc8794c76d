// MD5, SHA-1 and HMAC-SHA1: the digests that the tables' tools, the old save format and the stores' records are
// checked with. They are small and plain, since each digests one file or one request at a time, and the same on the
// desktop and in the browser.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pelrook::Digests {

std::array<uint8_t, 16> Md5(std::string_view bytes);
std::array<uint8_t, 20> Sha1(std::string_view bytes);
std::array<uint8_t, 20> HmacSha1(std::string_view key, std::string_view text);

}  // namespace pelrook::Digests
