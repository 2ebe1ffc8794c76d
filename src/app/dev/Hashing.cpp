#include "app/dev/Hashing.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace pelrook::Hashing {

std::string ComputeHash(std::string_view first, std::string_view second) {
    const std::string bytes = std::string(first).append(second);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr)) {
        throw std::runtime_error("MD5 is not available");
    }
    return fmt::format("{:02X}", fmt::join(digest, digest + size, ""));
}

std::string HmacSha1(std::string_view key, std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), bytes, text.size(), digest, &size)) {
        throw std::runtime_error("HMAC-SHA1 is not available");
    }
    return fmt::format("{:02x}", fmt::join(digest, digest + size, ""));
}

}  // namespace pelrook::Hashing
